// A small client for the browser's DevTools protocol over a pipe (chromium --remote-debugging-pipe:
// JSON messages ending in a NUL byte, written to the browser's fd 3 and read from its fd 4), enough
// to open a page, hear its console, steer its clock and take screenshots. No packages needed.
import {spawn} from 'node:child_process';

export class Browser {
  // Starts headless Chromium with its own profile folder (kept between runs that share it).
  static async launch({executable = 'chromium', profile, width = 1280, height = 720, extraArgs = []}) {
    const args = [
      '--headless', '--no-sandbox', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      `--window-size=${width},${height}`, '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--no-first-run', '--no-default-browser-check', '--disable-background-timer-throttling',
      '--disable-renderer-backgrounding', ...extraArgs, 'about:blank',
    ];
    const child = spawn(executable, args, {stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe']});
    return new Browser(child);
  }

  constructor(child) {
    this.child = child;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    // The browser's own chatter (dbus, GPU) is not ours, but its last lines say why it ended.
    this.chatter = '';
    child.stderr.on('data', (chunk) => {
      this.chatter = (this.chatter + chunk.toString()).slice(-2000);
    });
    this.exited = new Promise((resolve) => child.on('exit', resolve));
    child.on('exit', (code, signal) => {
      const why = new Error(`the browser ended (${signal || 'status ' + code}): ${this.chatter.trim().split('\n').slice(-3).join(' / ')}`);
      for (const {reject} of this.pending.values()) reject(why);
      this.pending.clear();
      this.gone = why;
    });
    child.on('error', (error) => {
      this.gone = error;
    });
    let buffer = Buffer.alloc(0);
    child.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      for (let end; (end = buffer.indexOf(0)) >= 0; buffer = buffer.subarray(end + 1)) {
        this.receive(JSON.parse(buffer.subarray(0, end).toString('utf8')));
      }
    });
  }

  receive(message) {
    if (message.id && this.pending.has(message.id)) {
      const {resolve, reject, method} = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    if (this.gone) return Promise.reject(this.gone);
    const id = this.nextId++;
    const message = {id, method, params};
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, {resolve, reject, method});
      this.child.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  on(listener) {
    this.listeners.push(listener);
  }

  // A new tab, attached; returns a Page.
  async newPage() {
    const {targetId} = await this.send('Target.createTarget', {url: 'about:blank'});
    const {sessionId} = await this.send('Target.attachToTarget', {targetId, flatten: true});
    const page = new Page(this, sessionId, targetId);
    await page.send('Runtime.enable');
    await page.send('Page.enable');
    return page;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 5000))]);
    } catch {
      // already gone
    }
    const killed = setTimeout(() => this.child.kill('SIGKILL'), 5000);
    await this.exited;
    clearTimeout(killed);
  }
}

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.lines = [];  // every console line, in order
    this.waiters = [];
    this.clockWaiters = [];
    browser.on((message) => {
      if (message.sessionId !== sessionId) return;
      if (message.method === 'Runtime.consoleAPICalled') {
        const text = message.params.args.map((a) => a.value ?? a.description ?? '').join(' ');
        this.lines.push(text);
        this.waiters = this.waiters.filter((w) => !w(text));
      } else if (message.method === 'Emulation.virtualTimeBudgetExpired') {
        const done = this.clockWaiters;
        this.clockWaiters = [];
        for (const resolve of done) resolve();
      } else if (message.method === 'Runtime.exceptionThrown') {
        const d = message.params.exceptionDetails;
        const text = 'page error: ' + (d.exception?.description || d.text);
        this.lines.push(text);
        this.waiters = this.waiters.filter((w) => !w(text));
      }
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  // Resolves with the first console line (from now on, or already heard when `past`) that matches.
  waitForLine(pattern, {timeoutMs, past = false} = {}) {
    if (past) {
      const heard = this.lines.find((l) => pattern.test(l));
      if (heard !== undefined) return Promise.resolve(heard);
    }
    return new Promise((resolve, reject) => {
      const timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        const last = this.lines.slice(-3).map((l) => l.slice(0, 200)).join(' | ');
        reject(new Error(`no console line matching ${pattern} within ${timeoutMs / 1000} s (the last lines: ${last || 'none'})`));
      }, timeoutMs);
      const waiter = (line) => {
        if (!pattern.test(line)) return false;
        clearTimeout(timer);
        resolve(line);
        return true;
      };
      this.waiters.push(waiter);
    });
  }

  async goto(url) {
    this.lines = [];
    await this.send('Page.navigate', {url});
  }

  // The page's clock runs as fast as the page can go: timers fire as soon as nothing else is
  // waiting, so a 60 Hz game loop runs flat out while the game's time stays exact. Resolves once
  // `budgetMs` of the page's time have passed (the clock then stands still until told again).
  async advanceClock(budgetMs, {timeoutMs}) {
    const expired = new Promise((resolve, reject) => {
      const timer = setTimeout(() => reject(new Error(`the page's clock did not reach ${budgetMs / 1000} s within ${timeoutMs / 1000} s`)), timeoutMs);
      this.clockWaiters.push(() => {
        clearTimeout(timer);
        resolve();
      });
    });
    await this.send('Emulation.setVirtualTimePolicy', {policy: 'advance', budget: budgetMs});
    return expired;
  }

  async close() {
    await this.browser.send('Target.closeTarget', {targetId: this.targetId});
  }

  async screenshot() {
    const {data} = await this.send('Page.captureScreenshot', {format: 'png'});
    return Buffer.from(data, 'base64');
  }

  async evaluate(expression) {
    const {result} = await this.send('Runtime.evaluate', {expression, returnByValue: true, awaitPromise: true});
    return result.value;
  }
}
