// The game under node (the tests' runs): node 20 has no navigator, where
// the browser's SDL asks for the device's languages. They come from the
// environment, read as SDL reads them on Linux: LANG first, then LANGUAGE's
// list, each without its encoding or modifier ("ja_JP.UTF-8" is "ja_JP").
if (typeof navigator === 'undefined') {
  var escapeLocales = [process.env.LANG || '']
    .concat((process.env.LANGUAGE || '').split(':'))
    .map(function (l) { return l.split('.')[0].split('@')[0].replace('_', '-'); })
    .filter(function (l) { return l !== '' && l !== 'C' && l !== 'POSIX'; });
  globalThis.navigator = { languages: escapeLocales, language: escapeLocales[0] };
}
