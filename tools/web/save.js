// The save in the browser: the game's data directory lives on IndexedDB.
// It is read in before the game starts; after every committed action and
// every album write the game asks for it to be written back (one write at a
// time: asks that come while one runs make one more after it), and the page
// writes it once more when it is left.
(function () {
  var root = '/libsdl';  // where SDL puts the user's data directory
  var running = false, again = false, queued = false;

  function write() {
    queued = false;
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) console.warn('the save could not be written to IndexedDB:', err);
      if (again) {
        again = false;
        write();
      }
    });
  }

  // Every ask of one frame makes one write, once the frame's work is done.
  Module.escapePersist = function () {
    if (queued) return;
    queued = true;
    Promise.resolve().then(write);
  };

  Module.preRun = Module.preRun || [];
  if (typeof Module.preRun === 'function') Module.preRun = [Module.preRun];
  Module.preRun.push(function () {
    FS.mkdir(root);
    FS.mount(IDBFS, {}, root);
    addRunDependency('save');
    FS.syncfs(true, function (err) {
      if (err) console.warn('the save could not be read from IndexedDB:', err);
      removeRunDependency('save');
    });
  });

  if (typeof window !== 'undefined') window.addEventListener('pagehide', write);
})();
