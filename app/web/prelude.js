// The data folder lives in IndexedDB: mounted and loaded before main runs, so that the game reads
// its settings and files as they were left.
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("semailles-data");
  FS.syncfs(true, (error) => {
    if (error) console.error("semailles: the data kept in IndexedDB could not be read: " + error);
    removeRunDependency("semailles-data");
  });
});
