// The page's own logic: which store a device has, the loader's progress
// lines, the page's language, and one tab at a time on the save.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const page = require(path.join(__dirname, '..', '..', 'web', 'page.js'));

test('the store follows the device the browser runs on', () => {
  const cases = [
    [{ userAgent: 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 Chrome/120 Mobile Safari/537.36', platform: 'Linux armv8l' }, 'Android'],
    [{ userAgent: 'Mozilla/5.0 (Linux; x86_64)', userAgentData: { platform: 'Android' } }, 'Android'],
    [{ userAgent: 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 Mobile/15E148', platform: 'iPhone' }, 'iOS'],
    [{ userAgent: 'Mozilla/5.0 (iPad; CPU OS 16_0 like Mac OS X)', platform: 'iPad' }, 'iOS'],
    // An iPad asking for the desktop page: a Mac with a touch screen.
    [{ userAgent: 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) Safari/605.1.15', platform: 'MacIntel', maxTouchPoints: 5 }, 'iOS'],
    [{ userAgent: 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) Safari/605.1.15', platform: 'MacIntel', maxTouchPoints: 0 }, 'Other'],
    [{ userAgent: 'Mozilla/5.0 (X11; Linux x86_64) Chrome/120 Safari/537.36', platform: 'Linux x86_64' }, 'Other'],
    [{ userAgent: 'Mozilla/5.0 (Windows NT 10.0; Win64; x64)', userAgentData: { platform: 'Windows' } }, 'Other'],
    [{}, 'Other'],
  ];
  for (const [nav, expected] of cases) assert.equal(page.browserSystem(nav), expected, JSON.stringify(nav));
});

test('only the loader lines with a count move the progress bar', () => {
  const cases = [
    ['Downloading data... (0/4000)', 0],
    ['Downloading data... (1000/4000)', 0.25],
    ['Downloading data... (4000/4000)', 1],
    ['Downloading data... (5000/4000)', 1],
    ['Downloading data... (10/0)', null],
    ['Running...', null],
    ['', null],
    [undefined, null],
  ];
  for (const [line, share] of cases) assert.equal(page.progressOf(line), share, String(line));
});

test('the page speaks Japanese exactly on a Japanese device', () => {
  assert.equal(page.pageLanguage({ languages: ['ja-JP', 'en'] }), 'ja');
  assert.equal(page.pageLanguage({ language: 'ja' }), 'ja');
  assert.equal(page.pageLanguage({ languages: ['en-US', 'ja'] }), 'en');
  assert.equal(page.pageLanguage({ language: 'jv' }), 'en');
  assert.equal(page.pageLanguage({}), 'en');
});

// A lock manager as the browser keeps it: one holder, the others queued in
// order, a waiting "ifAvailable" ask answered with null at once.
function fakeLocks() {
  const held = new Map();
  const waiting = [];
  function grant(name, callback) {
    held.set(name, true);
    Promise.resolve(callback({ name })).finally(() => {
      held.delete(name);
      const next = waiting.findIndex((w) => w.name === name);
      if (next >= 0) grant(name, waiting.splice(next, 1)[0].callback);
    });
  }
  return {
    request(name, options, callback) {
      if (typeof options === 'function') [options, callback] = [{}, options];
      if (!held.has(name)) grant(name, callback);
      else if (options.ifAvailable) callback(null);
      else waiting.push({ name, callback });
    },
    waiting,
  };
}

test('a second tab says the game is open elsewhere and starts nothing', async () => {
  const locks = fakeLocks();
  const events = [];
  page.holdTheSave(locks, (lock) => events.push('first starts ' + lock), () => events.push('first elsewhere'));
  page.holdTheSave(locks, () => events.push('second starts'), () => events.push('second elsewhere'));
  await new Promise((resolve) => setImmediate(resolve));
  assert.deepEqual(events, ['first starts held', 'second elsewhere']);
  assert.equal(locks.waiting.length, 1, 'the second waits its turn');
  assert.equal(locks.waiting[0].name, page.SAVE_LOCK);
});

test('without Web Locks the game starts', () => {
  const events = [];
  page.holdTheSave(undefined, (lock) => events.push('start ' + lock), () => events.push('elsewhere'));
  assert.deepEqual(events, ['start unknown']);
});

test('the later packages count by their bytes, mounted ones whole', () => {
  const packages = [{ name: 'a', bytes: 300 }, { name: 'b', bytes: 100, arrived: true }];
  const cases = [
    [undefined, 0.25],
    [{ 'a.data': { loaded: 50, total: 100 } }, 0.625],  // a transfer's own total (compressed) sets the share
    [{ 'a.data': { loaded: 0, total: 0 } }, 0.25],
    [{ 'a.data': { loaded: 900, total: 600 } }, 1],
  ];
  for (const [downloads, share] of cases) assert.equal(page.laterShare(packages, downloads), share, JSON.stringify(downloads));
  assert.equal(page.laterShare([], undefined), 1, 'nothing to come is all in');
});
