// The game's saves in the browser: the user's data folder (options,
// players, log) is kept in IndexedDB. It is read in before the game starts
// and written back after every change to a file in it, so closing the tab
// loses nothing that the game had saved.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var root = '/saves';
  var folder = root + '/shutterjam';
  ENV['XDG_DATA_HOME'] = root;  // the game keeps its saves in <root>/shutterjam
  FS.mkdir(root);
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);

  var busy = false;
  var again = false;
  // Until the saves are read in, the page's copy is incomplete: storing it
  // would delete the rest. Reading them in writes files too, which are no
  // change to store back.
  var loading = true;
  function persist() {
    if (loading) return;
    if (busy) {
      again = true;
      return;
    }
    busy = true;
    again = false;
    FS.syncfs(false, function (err) {
      busy = false;
      if (err) console.warn('Shutter Jam: the browser refused to store the saves', err);
      if (again) persist();
    });
  }
  Module['sjPersist'] = persist;
  Module['sjSyncing'] = function () { return busy || again; };

  function inside(path) {
    return typeof path === 'string' && (path === folder || path.indexOf(folder + '/') === 0);
  }
  // Every way a file in the folder changes passes through one of these.
  function watch(name, changed) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(this, arguments);
      if (changed.apply(null, arguments)) persist();
      return result;
    };
  }
  var O_ACCMODE = 3;
  watch('close', function (stream) { return stream && (stream.flags & O_ACCMODE) && inside(stream.path); });
  watch('rename', function (from, to) { return inside(from) || inside(to); });
  watch('unlink', inside);
  watch('rmdir', inside);
  window.addEventListener('pagehide', persist);

  addRunDependency('sj-saves');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Shutter Jam: saves could not be read from the browser', err);
    loading = false;
    removeRunDependency('sj-saves');
  });
});
