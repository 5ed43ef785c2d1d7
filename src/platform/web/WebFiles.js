// Runs before main() in the page: the data folder (/data) is mounted on IndexedDB and filled from
// it before the game starts, so the saved progress is there when the settings store opens. Each
// Module.fogshotPersist() (a save, a page going hidden) syncs the folder back: one sync at a time,
// and one more after it when asked meanwhile, so the last write always reaches IndexedDB.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("fogshot-data");
  FS.syncfs(true, function (error) {
    if (error) console.warn("fogshot: the saved data could not be read from IndexedDB: " + error);
    removeRunDependency("fogshot-data");
  });
});

(function () {
  var syncing = false;
  var again = false;
  function sync() {
    syncing = true;
    again = false;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.warn("fogshot: saving to IndexedDB failed: " + error);
      Module["fogshotPersisted"] = (Module["fogshotPersisted"] || 0) + 1;
      if (again) sync();
    });
  }
  Module["fogshotPersist"] = function () {
    if (syncing) again = true;
    else sync();
  };
  Module["fogshotSyncing"] = function () {
    return syncing || again;
  };
})();
