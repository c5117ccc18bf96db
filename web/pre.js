// Runs inside the generated module, before main: progress lives in IndexedDB, frames are counted
// for the page, and saved files go back to IndexedDB after every frame that wrote them.

// The game keeps its data under $XDG_DATA_HOME; in the page that folder is IndexedDB-backed.
var BASTION_PERSIST = '/persist';

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = BASTION_PERSIST;
  FS.mkdir(BASTION_PERSIST);
  FS.mount(IDBFS, {}, BASTION_PERSIST);
  addRunDependency('bastion-persist');
  FS.syncfs(true, function (err) {
    if (err) console.error('bastion: could not read the saved progress (' + err + '); starting fresh');
    bastionPersist.stamp = bastionPersist.scan();
    removeRunDependency('bastion-persist');
  });
});

var bastionPersist = {
  stamp: '',
  busy: false,
  again: false,
  syncs: 0,
  // Every file's size and change time: a cheap way to see that a frame wrote something.
  scan: function () {
    var out = [];
    (function walk(dir) {
      var names;
      try { names = FS.readdir(dir); } catch (e) { return; }
      for (var i = 0; i < names.length; ++i) {
        if (names[i] === '.' || names[i] === '..') continue;
        var path = dir + '/' + names[i];
        var st = FS.stat(path);
        if (FS.isDir(st.mode)) walk(path);
        else out.push(path + ':' + st.size + ':' + st.mtime.getTime());
      }
    })(BASTION_PERSIST);
    return out.join('|');
  },
  sync: function (why) {
    if (bastionPersist.busy) { bastionPersist.again = true; return; }
    bastionPersist.busy = true;
    FS.syncfs(false, function (err) {
      bastionPersist.busy = false;
      if (err) console.error('bastion: saving progress to IndexedDB failed (' + err + '); retrying');
      else bastionPersist.syncs++;
      if (err || bastionPersist.again) { bastionPersist.again = false; bastionPersist.sync(why); }
    });
  },
  syncIfChanged: function () {
    var now = bastionPersist.scan();
    if (now === bastionPersist.stamp) return;
    bastionPersist.stamp = now;
    bastionPersist.sync('write');
  }
};
Module.bastionPersist = bastionPersist;

// Frame counts and times, read by the page and the browser test: when the first frame ran, and
// how long the game's own work in a frame takes.
Module.bastionFrames = 0;
Module.bastionFrameWorkMs = 0;
Module.preMainLoop = function () { Module.bastionFrameStart = performance.now(); };
Module.postMainLoop = function () {
  var now = performance.now();
  Module.bastionFrameWorkMs += now - Module.bastionFrameStart;
  if (Module.bastionFrames === 0) {
    Module.bastionFirstFrameAt = now;
    if (Module.onFirstFrame) Module.onFirstFrame(now);
  }
  Module.bastionFrames++;
  Module.bastionLastFrameAt = now;
  bastionPersist.syncIfChanged();
};

if (typeof document !== 'undefined') {
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') bastionPersist.sync('hidden');
  });
  window.addEventListener('pagehide', function () { bastionPersist.sync('pagehide'); });
}

// For the browser test: read-only questions to the running game (see app/WebQuery.cpp).
Module.bastionQuery = function (command) {
  return JSON.parse(ccall('bastion_web_query', 'string', ['string'], [JSON.stringify(command)]));
};
