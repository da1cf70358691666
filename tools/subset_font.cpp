// subset_font: cuts the game font down to the characters the game's texts
// use, and checks that the result has a glyph for every one of them.
//
//   subset_font --font FONT.ttf --out OUT.ttf [--pyftsubset PROGRAM]
//               [--text-list FILE] SOURCE...
//
// The texts are every string literal of the C++ SOURCE files and every
// string value of the JSON SOURCE files (layouts, tables); printable ASCII is
// always kept (numbers, English). A character the font has no glyph for stops
// the build with the character and where it is used, instead of showing as an
// empty box in the game. OUT.ttf is only replaced when everything is right.

#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/cook/Common.h"
#include "tools/cook/Process.h"
#include "tools/cook/TextScan.h"

namespace fs = std::filesystem;
using namespace cook;

#ifndef COOK_PYFTSUBSET
#define COOK_PYFTSUBSET "pyftsubset"
#endif

int main(int argc, char** argv) {
  std::string font, out, pyftsubset = COOK_PYFTSUBSET, textList;
  std::vector<std::string> sources;
  const Arguments args = readArguments(argc, argv, {{"font", &font}, {"out", &out},
                                                    {"pyftsubset", &pyftsubset}, {"text-list", &textList}});
  if (!args.ok()) {
    std::fprintf(stderr, "error: %s\n", args.why.c_str());
    return 2;
  }
  sources = args.plain;
  if (font.empty() || out.empty()) {
    std::fprintf(stderr, "usage: subset_font --font FONT.ttf --out OUT.ttf [--pyftsubset PROGRAM] SOURCE...\n");
    return 2;
  }
  if (!textList.empty()) {  // a file naming the sources, one a line (long lists)
    std::ifstream in(textList);
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) sources.push_back(line);
  }

  CharUses uses;
  for (char32_t c = 0x20; c < 0x7f; ++c) uses[c];  // always: digits, English, punctuation
  for (const auto& file : sources) {
    const auto text = readFile(file);
    if (!text) {
      addError(file + ": cannot read");
      continue;
    }
    std::string why;
    const bool ok = fs::path(file).extension() == ".json" ? scanJsonTexts(*text, file, uses, why)
                                                           : scanCppStrings(*text, file, uses, why);
    if (!ok) addError(file + ": " + why);
  }
  if (flushErrors()) return 1;

  std::string chars;
  for (const auto& [c, where] : uses) appendUtf8(chars, c);
  const fs::path tmp = out + ".tmp", textFile = out + ".chars.txt";
  std::error_code ec;
  fs::create_directories(fs::path(out).parent_path(), ec);
  std::ofstream(textFile, std::ios::binary) << chars;
  const RunResult r = run({pyftsubset, font, "--text-file=" + textFile.string(), "--output-file=" + tmp.string(),
                           "--layout-features=*", "--name-IDs=*", "--notdef-outline"});
  fs::remove(textFile, ec);
  if (!r.started) {
    std::fprintf(stderr, "error: cannot run '%s': %s (install the Debian package 'fonttools')\n", pyftsubset.c_str(),
                 r.error.c_str());
    return 1;
  }
  if (r.exitCode != 0) {
    std::fprintf(stderr, "error: pyftsubset failed (exit code %d)\n", r.exitCode);
    fs::remove(tmp, ec);
    return 1;
  }

  // The check: every character of every text has its glyph in what ships.
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "error: cannot start SDL_ttf: %s\n", TTF_GetError());
    return 1;
  }
  TTF_Font* f = TTF_OpenFont(tmp.string().c_str(), 16);
  if (!f) {
    std::fprintf(stderr, "error: cannot open the subset font: %s\n", TTF_GetError());
    return 1;
  }
  for (const auto& [c, where] : uses) {
    if (c < 0x20 || TTF_GlyphIsProvided32(f, c)) continue;
    std::string shown;
    appendUtf8(shown, c);
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    std::string places;
    for (size_t i = 0; i < where.size() && i < 3; ++i) places += (i ? ", " : "") + where[i];
    if (where.size() > 3) places += " and " + std::to_string(where.size() - 3) + " more";
    addError("the game font has no glyph for '" + shown + "' (" + code + "), used in " + places);
  }
  TTF_CloseFont(f);
  TTF_Quit();
  if (flushErrors()) {
    fs::remove(tmp, ec);
    return 1;
  }
  fs::rename(tmp, out, ec);
  if (ec) {
    std::fprintf(stderr, "error: cannot write %s: %s\n", out.c_str(), ec.message().c_str());
    return 1;
  }
  return 0;
}
