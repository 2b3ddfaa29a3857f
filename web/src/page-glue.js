// The page's side of the game, run before it starts (emcc --pre-js): the address's parameters as
// the program's arguments, the data folder kept in the page's IndexedDB store, sound that starts on
// the player's first tap or key, and the page being hidden told to the game so that it saves.
(function () {
  'use strict';
  var DATA = '/data';

  // The address's search part is the one argument (web/src/UrlOptions.h reads it).
  Module['arguments'] = [typeof location !== 'undefined' ? location.search : ''];

  function say(line) {
    (Module['printErr'] || console.error)(line);
  }

  // The data folder: IndexedDB, copied into memory before the game starts. Should the store not
  // open (a private window of some browsers), the game plays on and keeps nothing.
  var storeWorks = false;
  function mountDataFolder() {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('catcafe-data');
    FS.syncfs(true, function (err) {
      if (err) {
        say("catcafe: the browser's storage cannot be read (" + err + '); this visit keeps no progress');
      } else {
        storeWorks = true;
      }
      removeRunDependency('catcafe-data');
    });
  }
  Module['preRun'] = [].concat(Module['preRun'] || [], mountDataFolder);

  // Writing the folder back to the store, after the frame that changed it: one write however
  // many files changed, and never two at once (a change during a write is written after it).
  var writing = false, again = false, reported = false;
  function writeBack() {
    FS.syncfs(false, function (err) {
      if (err && !reported) {
        reported = true;
        say("catcafe: the browser's storage refused the progress (" + err + '); it is kept only until the page closes');
      }
      if (!err && Module['onDataSaved']) Module['onDataSaved']();
      if (again) {
        again = false;
        setTimeout(writeBack, 0);
      } else {
        writing = false;
      }
    });
  }
  Module['persistDataFolder'] = function (folder) {
    if (!storeWorks || (folder !== DATA && folder.indexOf(DATA + '/') !== 0)) return;
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    setTimeout(writeBack, 0);
  };

  if (typeof document !== 'undefined') {
    // Browsers let sound start only from the player's own tap or key, and count a touch only as
    // it ends (emscripten's own resume, on touchstart, is refused on phones): any of these resumes
    // SDL's audio context while it is held back.
    var startSound = function () {
      var sdl = Module['SDL2'];
      if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
    };
    ['touchend', 'pointerup', 'mouseup', 'keydown'].forEach(function (kind) {
      document.addEventListener(kind, startSound, {capture: true, passive: true});
    });
    // Hidden (another tab or app, or the page closing): the game saves as when it loses focus.
    function tellGame(hidden) {
      if (Module['calledRun'] && Module['_catcafe_page_hidden']) Module['_catcafe_page_hidden'](hidden ? 1 : 0);
    }
    document.addEventListener('visibilitychange', function () { tellGame(document.hidden); });
    window.addEventListener('pagehide', function () { tellGame(true); });
  }
})();
