// Runs inside the game's module before its code starts.

// The preference store's folder (the default path: $HOME/.local/share/aerovelt)
// lives on IndexedDB. It is read in before main(); each committed write is
// copied back out by aerovelt_persist (platform/prefs/browser_storage.cpp).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/home/web_user/.local/share/aerovelt';
  FS.mkdirTree(dir);
  FS.mount(IDBFS, {}, dir);
  addRunDependency('aerovelt-prefs');
  FS.syncfs(true, function (error) {
    if (error) console.error('aerovelt: cannot read the saved preferences from IndexedDB: ' + error);
    removeRunDependency('aerovelt-prefs');
  });
});

(function () {
  var running = false;
  var again = false;
  // How many copies to IndexedDB have completed (the page's tests wait on it).
  Module.aerovelt_persisted = 0;
  Module.aerovelt_persist = function () {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.error('aerovelt: cannot save the preferences to IndexedDB: ' + error);
      else Module.aerovelt_persisted++;
      if (again) {
        again = false;
        Module.aerovelt_persist();
      }
    });
  };
})();

// Frames drawn, and when the first one was (milliseconds since the page began).
Module.aerovelt_frames = 0;
Module.postMainLoop = function () {
  if (Module.aerovelt_frames++ === 0) {
    Module.aerovelt_first_frame_ms = performance.now();
    if (Module.onFirstFrame) Module.onFirstFrame();
  }
};

// Browsers let a page start sound only in the handling of a user's action,
// which a touch becomes when the finger lifts (emscripten's own resume, on
// touchstart, comes too early for that).
(function () {
  function resumeSound() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx && context.audioCtx.state === 'suspended') context.audioCtx.resume();
    }
  }
  ['touchend', 'mousedown', 'keydown'].forEach(function (type) {
    document.addEventListener(type, resumeSound, true);
  });
  // "running" once sound plays, "suspended" before the first touch.
  Module.aerovelt_sound_state = function () {
    return AL && AL.currentCtx && AL.currentCtx.audioCtx ? AL.currentCtx.audioCtx.state : 'none';
  };
})();
