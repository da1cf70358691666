// The game's page: it starts the game once this tab holds the save, shows the
// download's progress, tells the game which store the device has, and lets the
// sound start at the first tap. node loads the same file for its tests (the
// functions at the end are exported there and nothing starts).
(function (root) {
  'use strict';

  // The store the device has: Android, iOS, else Other (a computer, whose
  // store links go to the maker's page).
  function browserSystem(nav) {
    var ua = String(nav.userAgent || '');
    var platform = String((nav.userAgentData && nav.userAgentData.platform) || nav.platform || '');
    if (/android/i.test(platform) || /Android/.test(ua)) return 'Android';
    if (/^(iPhone|iPad|iPod)/.test(platform) || /\b(iPhone|iPad|iPod)\b/.test(ua)) return 'iOS';
    // An iPad asks for pages as a Mac would; no Mac has a touch screen.
    if (platform === 'MacIntel' && nav.maxTouchPoints > 1) return 'iOS';
    return 'Other';
  }

  // The share done of a status line of the loader, "Downloading data...
  // (1234/5678)"; null for any other line.
  function progressOf(status) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(String(status || ''));
    if (!m) return null;
    var done = Number(m[1]), total = Number(m[2]);
    if (!(total > 0)) return null;
    return Math.min(1, done / total);
  }

  // How much of the packages that come while the game runs is in, 0 to 1:
  // `packages` as the first package lists them ({name, bytes}, `arrived` once
  // mounted), `downloads` the loader's record of its downloads by file name.
  function laterShare(packages, downloads) {
    var total = 0, done = 0;
    packages.forEach(function (p) {
      total += p.bytes;
      var d = downloads && downloads[p.name + '.data'];
      if (p.arrived) done += p.bytes;
      else if (d && d.total > 0) done += p.bytes * Math.min(1, d.loaded / d.total);
    });
    return total > 0 ? done / total : 1;
  }

  // The page's own texts follow the device language, as the game's do.
  function pageLanguage(nav) {
    var first = (nav.languages && nav.languages.length ? nav.languages[0] : nav.language) || '';
    return /^ja(\b|[-_])/i.test(first) ? 'ja' : 'en';
  }

  var SAVE_LOCK = 'spaceship-escape-save';

  // Runs `start('held')` once this tab is the only one of the game: the
  // save is held for as long as the page lives. While another tab holds it,
  // says so and waits for it to close; nothing of the game runs meanwhile, so
  // this tab writes nothing. A browser without Web Locks (an address that is
  // not https) cannot tell and starts at once (`start('unknown')`).
  function holdTheSave(locks, start, elsewhere) {
    var forever = new Promise(function () {});
    if (!locks || typeof locks.request !== 'function') {
      start('unknown');
      return;
    }
    locks.request(SAVE_LOCK, { ifAvailable: true }, function (lock) {
      if (lock) {
        start('held');
        return forever;
      }
      elsewhere();
      locks.request(SAVE_LOCK, function () {
        start('held');
        return forever;
      });
      return undefined;
    });
  }

  if (typeof module !== 'undefined' && module.exports) {
    module.exports = { browserSystem: browserSystem, progressOf: progressOf, laterShare: laterShare,
                       pageLanguage: pageLanguage, holdTheSave: holdTheSave, SAVE_LOCK: SAVE_LOCK };
    return;
  }

  var doc = root.document, nav = root.navigator;
  var language = pageLanguage(nav);
  doc.documentElement.lang = language;
  function say(id) {
    var el = doc.getElementById(id);
    if (el.dataset[language]) el.textContent = el.dataset[language];
    el.hidden = false;
  }
  say('progress-text');

  var progress = doc.getElementById('progress'), fill = doc.getElementById('progress-fill');
  function showProgress(share) {
    fill.style.width = (share * 100).toFixed(1) + '%';
    progress.setAttribute('aria-valuenow', String(Math.round(share * 100)));
  }

  // Browsers let sound start only from a tap or a key (a touchstart does not
  // count): at each of those a waiting audio context is resumed. A hidden
  // tab's is suspended too, beside the game's own pause.
  function audioContext() {
    var sdl = root.Module && root.Module.SDL2;
    return sdl && sdl.audioContext;
  }
  function resumeSound() {
    var ctx = audioContext();
    if (ctx && ctx.state === 'suspended' && !doc.hidden) ctx.resume();
  }
  ['pointerup', 'touchend', 'mousedown', 'keydown', 'click'].forEach(function (type) {
    doc.addEventListener(type, resumeSound, true);
  });
  doc.addEventListener('visibilitychange', function () {
    var ctx = audioContext();
    if (!ctx) return;
    if (doc.hidden) {
      if (ctx.state === 'running') ctx.suspend();
    } else {
      resumeSound();
    }
  });

  function loadScript(src, failed) {
    var s = doc.createElement('script');
    s.src = src;
    s.async = false;  // in the order added: the first content's loader before the game
    s.onerror = failed || function () { fail('cannot load ' + src); };
    doc.body.appendChild(s);
  }
  function fail(why) {
    console.error('the game stopped:', why);
    progress.hidden = true;
    say('failed');
  }

  // The packages after the first, listed in it (tools/web/split_content.py),
  // fetched one after another once the game runs. The game waits for one
  // only when a screen needs it before it is in; it sees the files appear
  // (engine/ContentArrival.h). body's data-later says "loading", then "in".
  var later = [];
  function fetchLater() {
    try {
      later = JSON.parse(root.Module.FS.readFile('/content/Later.json', { encoding: 'utf8' })).packages || [];
    } catch (e) {
      later = [];  // everything came in the first package
    }
    if (!later.length) return;
    // A package that fails to download (its script, or the data: the loader
    // throws "NetworkError for: NAME.data", or the server's status) is tried
    // again, later each time: a screen that waits for it would otherwise
    // wait for ever.
    function load(p) {
      loadScript(p.name + '.js', function () { again(p); });
    }
    function again(p) {
      p.tries = (p.tries || 0) + 1;
      console.warn('content package ' + p.name + ' failed to download; trying again (' + p.tries + ')');
      root.setTimeout(function () { load(p); }, Math.min(30, 2 * p.tries) * 1000);
    }
    root.addEventListener('error', function (event) {
      var text = String(event.message || '') + ' ' + String((event.error && event.error.message) || '');
      later.forEach(function (p) {
        if (!p.arrived && text.indexOf(p.name + '.data') >= 0) again(p);
      });
    });
    var removeRunDependency = root.Module.removeRunDependency;
    // The loader says a package is mounted by ending its run dependency.
    root.Module.removeRunDependency = function (id) {
      removeRunDependency(id);
      later.forEach(function (p, i) {
        if (p.arrived || id !== 'datafile_' + p.name + '.data') return;
        p.arrived = true;
        console.log('content package ' + p.name + ' is in');
        if (i + 1 < later.length) load(later[i + 1]);
        else doc.body.dataset.later = 'in';
      });
    };
    doc.body.dataset.later = 'loading';
    load(later[0]);
  }

  var started = false;
  function start(saveLock) {
    if (started) return;
    started = true;
    doc.getElementById('elsewhere').hidden = true;
    progress.hidden = false;
    root.Module = {
      canvas: doc.getElementById('canvas'),
      browserSystem: browserSystem(nav),
      saveLock: saveLock,  // the game's save lock answers from it (engine/SaveLockWeb.cpp)
      setStatus: function (text) {
        var share = progressOf(text);
        if (share !== null && doc.body.dataset.game !== 'running') showProgress(share);
      },
      laterProgress: function () { return laterShare(later, root.Module.dataFileDownloads); },
      // main has run: the game's loop draws from the next frame on, and the
      // rest of the content comes behind it.
      postRun: [function () {
        showProgress(1);
        progress.hidden = true;
        doc.body.dataset.game = 'running';
        fetchLater();
      }],
      onAbort: fail,
      print: function (text) { console.log(text); },
      printErr: function (text) { console.warn(text); }
    };
    loadScript('content.js');
    loadScript('escape.js');
  }

  holdTheSave(nav.locks, start, function () {
    progress.hidden = true;
    say('elsewhere');
    doc.body.dataset.game = 'elsewhere';
  });
})(typeof window !== 'undefined' ? window : globalThis);
