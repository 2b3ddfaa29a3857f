// The page's side of the game, run before it starts (emcc --pre-js): the address's parameters as
// the program's arguments, the data folder kept in the page's IndexedDB store (one tab at a time
// writes it), sound that starts on the player's first tap or key, and the page being hidden or
// covered told to the game (it saves and pauses) with its sound suspended.
(function () {
  'use strict';
  var DATA = '/data';

  // The address's search part is the one argument (web/src/UrlOptions.h reads it).
  Module['arguments'] = [typeof location !== 'undefined' ? location.search : ''];

  function say(line) {
    (Module['printErr'] || console.error)(line);
  }

  // ---- the copy of the last save kept at once ----
  // Writing to IndexedDB takes a while, and a page that goes (a reload, a closed tab, a phone that
  // drops it) ends the write half way. So every save is also kept at once in localStorage, which is
  // written before the call returns, until IndexedDB has it: the folder as the game left it, each
  // file's contents (the small ones: the settings and their backup) or just its name (a large one,
  // the analytics log, left as the store has it). The next start finds the copy and puts it back.
  var COPY = 'catcafe-unsaved-data';
  var COPIED_BYTES = 64 * 1024;  // larger files are not copied
  var copyRefused = false;

  function filesIn(folder, found) {
    FS.readdir(folder).forEach(function (name) {
      if (name === '.' || name === '..') return;
      var path = folder + '/' + name;
      if (FS.isDir(FS.stat(path).mode)) filesIn(path, found);
      else found.push(path);
    });
    return found;
  }
  function bytesAsText(bytes) {
    var text = '';
    for (var i = 0; i < bytes.length; i += 8192) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
    return text;
  }
  function textAsBytes(text) {
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i);
    return bytes;
  }

  function keepCopy() {
    var files = {};
    filesIn(DATA, []).forEach(function (path) {
      files[path] = FS.stat(path).size <= COPIED_BYTES ? bytesAsText(FS.readFile(path)) : null;
    });
    try {
      localStorage.setItem(COPY, JSON.stringify({files: files}));
    } catch (err) {
      if (!copyRefused) say("catcafe: the page's own copy of the progress cannot be kept (" + err + '); a save lasts once the browser has stored it');
      copyRefused = true;
    }
  }
  function dropCopy() {
    try {
      localStorage.removeItem(COPY);
    } catch (err) {
      // nothing kept, nothing to drop
    }
  }

  // Puts the folder back as the copy says: its files written, any file it does not name removed.
  // True when there was a copy (the last save had not reached the store).
  function restoreCopy() {
    var copy;
    try {
      copy = JSON.parse(localStorage.getItem(COPY) || 'null');
    } catch (err) {
      say("catcafe: the page's own copy of the progress is damaged (" + err + '); the store is used as it is');
      dropCopy();
      return false;
    }
    if (!copy || typeof copy.files !== 'object') return false;
    filesIn(DATA, []).forEach(function (path) {
      if (!Object.prototype.hasOwnProperty.call(copy.files, path)) FS.unlink(path);
    });
    Object.keys(copy.files).forEach(function (path) {
      if (path.indexOf(DATA + '/') !== 0 || typeof copy.files[path] !== 'string') return;
      var folder = path.slice(0, path.lastIndexOf('/'));
      FS.mkdirTree(folder);
      FS.writeFile(path, textAsBytes(copy.files[path]));
    });
    return true;
  }

  // ---- the store ----
  // The data folder: IndexedDB, copied into memory before the game starts. Should the store not
  // open (a private window of some browsers), the game plays on and keeps nothing.
  var storeWorks = false;

  // Writing the folder back to the store after the frame that changed it (a save renames files as
  // it goes; the write sees them all in place): one write at a time, a change during a write
  // written after it. Once the store has the last change, the page's copy has done its work.
  var writing = false, again = false, reported = false;
  function writeBack() {
    FS.syncfs(false, function (err) {
      if (err && !reported) {
        reported = true;
        say("catcafe: the browser's storage refused the progress (" + err + '); it is kept only until the page closes');
      }
      if (again) {
        again = false;
        setTimeout(writeBack, 0);
        return;
      }
      writing = false;
      if (!err) {
        dropCopy();
        if (Module['onDataSaved']) Module['onDataSaved']();
      }
    });
  }
  function save() {
    keepCopy();
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    setTimeout(writeBack, 0);
  }
  Module['persistDataFolder'] = function (folder) {
    if (storeWorks && (folder === DATA || folder.indexOf(DATA + '/') === 0)) save();
  };

  function readStore() {
    FS.syncfs(true, function (err) {
      if (err) {
        say("catcafe: the browser's storage cannot be read (" + err + '); this visit keeps no progress');
      } else {
        storeWorks = true;
        if (restoreCopy()) {
          say("catcafe: the last save had not reached the browser's storage; it is put back from the page's copy");
          save();
        }
      }
      removeRunDependency('catcafe-data');
    });
  }

  // One tab at a time owns the store: another tab of the same café would play on its own old copy
  // and write it over the progress made here. A second tab says so on its screen, reads and writes
  // nothing, and opens once the first has gone (the browser hands the lock over).
  function whenStoreIsOurs(open) {
    var locks = typeof navigator !== 'undefined' && navigator.locks;
    if (!locks) {
      open();
      return;
    }
    var hold = function () {
      open();
      return new Promise(function () {});  // held for as long as the page lives
    };
    locks.request('catcafe-data', {ifAvailable: true}, function (lock) {
      if (lock) return hold();
      say('catcafe: the café is open in another tab; this one waits until it closes');
      if (Module['onStoreInUse']) Module['onStoreInUse'](true);
      locks.request('catcafe-data', function () {
        if (Module['onStoreInUse']) Module['onStoreInUse'](false);
        return hold();
      });
    });
  }

  function mountDataFolder() {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('catcafe-data');
    whenStoreIsOurs(readStore);
  }
  Module['preRun'] = [].concat(Module['preRun'] || [], mountDataFolder);

  if (typeof document !== 'undefined') {
    // Held: the page hidden (another tab or app, or the page closing) or a phone held upright
    // behind the cover that asks to turn it (index.html's `upright`). The game is told as when it
    // loses focus: it saves, and a day pauses behind its menu until the player resumes it. The
    // sound is suspended; shown again, it goes on (once the player has let it start), while the
    // day still waits.
    var upright = Module['upright'];
    var heldNow = false;
    var soundLetGo = false;  // the player's first tap or key has been
    var held = function () {
      return document.hidden || !!(upright && upright.matches);
    };
    var audioContext = function () {
      var sdl = Module['SDL2'];
      return sdl && sdl.audioContext;
    };
    var tellGame = function (hidden) {
      if (Module['calledRun'] && Module['_catcafe_page_hidden']) Module['_catcafe_page_hidden'](hidden ? 1 : 0);
    };
    var follow = function () {
      var now = held();
      if (now === heldNow) return;
      heldNow = now;
      tellGame(now);
      var context = audioContext();
      if (context && now) context.suspend();
      if (context && !now && soundLetGo) context.resume();
    };
    document.addEventListener('visibilitychange', follow);
    if (upright) upright.addEventListener('change', follow);
    window.addEventListener('pagehide', function () { tellGame(true); });

    // Browsers let sound start only from the player's own tap or key, and count a touch only as
    // it ends (emscripten's own resume, on touchstart, is refused on phones): any of these lets
    // SDL's audio context run, unless the page is held (a tap on the cover to turn the phone).
    var startSound = function () {
      soundLetGo = true;
      var context = audioContext();
      if (!context) return;
      if (held() && context.state === 'running') context.suspend();
      if (!held() && context.state === 'suspended') context.resume();
    };
    ['touchend', 'pointerup', 'mouseup', 'keydown'].forEach(function (kind) {
      document.addEventListener(kind, startSound, {capture: true, passive: true});
    });
  }
})();
