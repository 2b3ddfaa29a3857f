// JavaScript the game's C code needs from emscripten's own library (emcc --js-library): SDL's Web
// Audio code calls autoResumeAudioContext (which also starts the sound on the player's first tap or
// key, as browsers require) and dynCall from its inline JavaScript, where the linker cannot see them.
mergeInto(LibraryManager.library, {
  catcafe_page_library__deps: ['$autoResumeAudioContext', '$dynCall'],
  catcafe_page_library: function () {},
});
