// cook_atlas: renders one folder of SVG art into sprite sheets (pages in
// QOI, the engine's fast format, or PNG, as OUT's extension says) and the
// index the engine reads to find each sprite in them.
//
//   cook_atlas --sheet OUT.qoi --index OUT.json [--settings atlas.json]
//              [--root FOLDER] [--rsvg-convert PROGRAM] [--fc-list PROGRAM]
//              [--jobs N] SVG...
//
// Every SVG becomes one sprite named after its file (without extension),
// rendered by rsvg-convert at its own width/height times the atlas scale.
// Sprites are packed into pages of at most 2048 px a side (the texture size
// every phone takes), one group per page: an SVG in a subfolder of FOLDER
// belongs to that subfolder's group, and atlas.json may group the others, so
// that a view loads only the pages it draws. OUT.qoi is the first page, the
// others are OUT_2.qoi, OUT_3.qoi, ...
// Before anything is rendered, every font the art names must be installed:
// rsvg-convert would silently draw a substitute, and the game ships IPAex
// Gothic, so art that names anything else (or a generic family) is broken.
// Any problem is reported with the file it comes from and the tool exits 1
// without touching its outputs.

#include <SDL.h>
#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/Qoi.h"
#include "tools/cook/AlphaShape.h"
#include "tools/cook/AtlasSettings.h"
#include "tools/cook/Common.h"
#include "tools/cook/Packer.h"
#include "tools/cook/Process.h"
#include "tools/cook/SvgScan.h"

namespace fs = std::filesystem;
using namespace cook;

namespace {

#ifndef COOK_RSVG_CONVERT
#define COOK_RSVG_CONVERT "rsvg-convert"
#endif
#ifndef COOK_FC_LIST
#define COOK_FC_LIST "fc-list"
#endif

constexpr int kPadding = 2;       // transparent pixels around every sprite
constexpr int kMaxSheet = 2048;   // largest texture every target phone takes

struct Sprite {
  std::string name;
  std::string path;
  std::string group;
  int w = 0, h = 0;
  int page = 0, x = 0, y = 0;
  SpriteSettings settings;
  std::string png;
  bool solid = false;  // every pixel opaque white: drawn as a fill of its colour
  cook::AlphaShape alpha;
};

bool writeAtomically(const fs::path& path, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  const fs::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out.flush()) {
      addError("cannot write " + tmp.string());
      return false;
    }
  }
  fs::rename(tmp, path, ec);
  if (ec) {
    addError("cannot write " + path.string() + ": " + ec.message());
    return false;
  }
  return true;
}

void usage() {
  std::fprintf(stderr,
               "usage: cook_atlas --sheet OUT.qoi --index OUT.json [--settings atlas.json]\n"
               "                  [--root FOLDER] [--rsvg-convert PROGRAM] [--fc-list PROGRAM]\n"
               "                  [--jobs N] SVG...\n");
}

}  // namespace

int main(int argc, char** argv) {
  std::string sheetPath, indexPath, settingsPath, root;
  std::string rsvg = COOK_RSVG_CONVERT, fcList = COOK_FC_LIST;
  unsigned jobs = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  std::string jobsText;
  const Arguments args = readArguments(argc, argv, {{"sheet", &sheetPath}, {"index", &indexPath},
                                                    {"settings", &settingsPath}, {"root", &root},
                                                    {"rsvg-convert", &rsvg}, {"fc-list", &fcList},
                                                    {"jobs", &jobsText}});
  if (!args.ok()) {
    std::fprintf(stderr, "error: %s\n", args.why.c_str());
    usage();
    return 2;
  }
  if (!jobsText.empty()) jobs = static_cast<unsigned>(std::max(1, std::atoi(jobsText.c_str())));
  std::vector<std::string> svgs = args.plain;
  if (sheetPath.empty() || indexPath.empty() || svgs.empty()) {
    usage();
    return 2;
  }
  std::sort(svgs.begin(), svgs.end());
  svgs.erase(std::unique(svgs.begin(), svgs.end()), svgs.end());

  Settings settings;
  if (!settingsPath.empty()) loadSettings(settingsPath, settings);

  // Sprite names: the file names without extension, unique even to a
  // case-insensitive file system.
  std::vector<Sprite> sprites;
  std::map<std::string, std::string> byKey;
  for (const auto& path : svgs) {
    const fs::path p(path);
    if (lower(p.extension().string()) != ".svg") {
      addError(path + ": not an .svg file");
      continue;
    }
    Sprite s;
    s.name = p.stem().string();
    s.path = path;
    if (s.name.empty()) {
      addError(path + ": a sprite needs a file name");
      continue;
    }
    const auto [it, fresh] = byKey.emplace(lower(s.name), path);
    if (!fresh) {
      addError(path + " and " + it->second + " both make sprite '" + s.name +
            "' (names must differ by more than case)");
      continue;
    }
    s.settings.ppu = settings.ppu;
    // A sprite in a subfolder of the atlas's folder belongs to that folder's
    // page group; the settings may group the others.
    const fs::path folder = root.empty() ? fs::path() : p.parent_path().lexically_relative(root);
    s.group = folder.empty() || folder == "." ? settings.groupOf(s.name) : folder.generic_string();
    sprites.push_back(std::move(s));
  }
  for (const auto& [name, j] : settings.sprites) {
    auto it = std::find_if(sprites.begin(), sprites.end(),
                           [&wanted = name](const Sprite& s) { return s.name == wanted; });
    if (it == sprites.end()) {
      addError(settingsPath + ": sets sprite '" + name + "', but there is no " + name + ".svg");
      continue;
    }
    spriteSettings(settingsPath, name, j, it->settings);
  }

  // Size and fonts of each SVG.
  std::vector<std::pair<std::string, FontUse>> fonts;
  for (auto& s : sprites) {
    const auto text = readFile(s.path);
    if (!text) {
      addError(s.path + ": cannot read");
      continue;
    }
    SvgInfo info;
    std::string why;
    if (!inspectSvg(*text, info, why)) {
      addError(s.path + ": " + why);
      continue;
    }
    s.w = static_cast<int>(std::lround(info.width * settings.scale));
    s.h = static_cast<int>(std::lround(info.height * settings.scale));
    if (s.w < 1 || s.h < 1 || s.w > kMaxSheet - 2 * kPadding || s.h > kMaxSheet - 2 * kPadding) {
      addError(s.path + ": renders at " + std::to_string(s.w) + "x" + std::to_string(s.h) +
            " px, which does not fit a " + std::to_string(kMaxSheet) + " px sheet; draw it smaller or lower the atlas scale");
    }
    for (const auto& f : info.fonts) fonts.emplace_back(s.path, f);
  }
  if (!fonts.empty()) {
    std::string why;
    const auto installed = installedFamilies(fcList, why);
    if (!installed) {
      addError(why);
    } else {
      std::set<std::string> told;
      for (const auto& [path, f] : fonts) {
        if (!told.insert(path + '\n' + f.family).second) continue;
        if (f.generic) {
          addError(path + " names generic font family '" + f.family +
                "'; the art must name the real font (IPAexGothic)");
        } else if (!installed->count(familyKey(f.family))) {
          addError(path + " names font '" + f.family + "', which is not installed");
        }
      }
    }
  }
  if (flushErrors()) return 1;

  // Render, several rsvg-convert processes at a time.
  std::atomic<size_t> next{0};
  std::vector<std::string> renderErrors(sprites.size());
  auto worker = [&] {
    for (size_t k; (k = next++) < sprites.size();) {
      Sprite& s = sprites[k];
      const RunResult r = run({rsvg, "--format", "png", "--width", std::to_string(s.w), "--height",
                               std::to_string(s.h), s.path});
      if (!r.started) {
        renderErrors[k] = "cannot run '" + rsvg + "': " + r.error + " (install librsvg2-bin)";
      } else if (r.exitCode != 0) {
        renderErrors[k] = s.path + ": rsvg-convert failed (exit code " +
                          std::to_string(r.exitCode) + ")";
      } else {
        s.png = r.out;
      }
    }
  };
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < std::min<size_t>(jobs, sprites.size()); ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  for (auto& e : renderErrors)
    if (!e.empty()) addError(e);
  if (flushErrors()) return 1;

  std::vector<cook::PackItem> items;
  for (const auto& s : sprites) items.push_back({s.name, s.group, s.w, s.h});
  std::vector<cook::Page> pages;
  std::string why;
  if (!cook::packPages(items, kMaxSheet, kPadding, pages, why)) {
    addError(sheetPath + ": " + why);
    flushErrors();
    return 1;
  }
  for (size_t k = 0; k < sprites.size(); ++k) {
    sprites[k].page = items[k].page;
    sprites[k].x = items[k].x;
    sprites[k].y = items[k].y;
  }

  // Page 0 is the sheet asked for; the others sit beside it as NAME_2.qoi, ...
  std::vector<std::string> pageFiles;
  const fs::path first(sheetPath);
  for (size_t n = 0; n < pages.size(); ++n) {
    pageFiles.push_back(n == 0 ? first.filename().string()
                               : first.stem().string() + "_" + std::to_string(n + 1) + first.extension().string());
  }
  // The game's sheets are QOI (engine/Qoi.h); a sheet named .png is written as PNG.
  const bool qoiSheets = first.extension() == ".qoi";
  for (size_t n = 0; n < pages.size(); ++n) {
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, pages[n].w, pages[n].h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
      std::fprintf(stderr, "error: cannot make a %dx%d sheet: %s\n", pages[n].w, pages[n].h, SDL_GetError());
      return 1;
    }
    SDL_FillRect(sheet, nullptr, 0);
    for (auto& s : sprites) {
      if (s.page != static_cast<int>(n)) continue;
      SDL_Surface* loaded =
          IMG_Load_RW(SDL_RWFromConstMem(s.png.data(), static_cast<int>(s.png.size())), 1);
      SDL_Surface* img = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
      SDL_FreeSurface(loaded);
      if (!img) {
        addError(s.path + ": cannot read what rsvg-convert rendered: " + SDL_GetError());
        continue;
      }
      if (img->w != s.w || img->h != s.h) {
        addError(s.path + ": rsvg-convert rendered " + std::to_string(img->w) + "x" +
              std::to_string(img->h) + " instead of " + std::to_string(s.w) + "x" +
              std::to_string(s.h));
      } else {
        s.solid = true;
        for (int row = 0; row < s.h; ++row) {
          const Uint8* from = static_cast<const Uint8*>(img->pixels) + row * img->pitch;
          std::memcpy(static_cast<Uint8*>(sheet->pixels) + (s.y + row) * sheet->pitch + s.x * 4, from,
                      static_cast<size_t>(s.w) * 4);
          for (int b = 0; b < s.w * 4 && s.solid; ++b) s.solid = from[b] == 255;
        }
        s.alpha = cook::analyseAlpha(static_cast<const Uint8*>(img->pixels), s.w, s.h,
                                     static_cast<size_t>(img->pitch));
      }
      SDL_FreeSurface(img);
      s.png.clear();
    }
    if (flushErrors()) {
      SDL_FreeSurface(sheet);
      return 1;
    }
    std::error_code ec;
    const fs::path out = first.parent_path() / pageFiles[n];
    fs::create_directories(out.parent_path(), ec);
    if (qoiSheets) {
      const std::string bytes = engine::qoi::Encode(static_cast<const uint8_t*>(sheet->pixels), sheet->w,
                                                    sheet->h, static_cast<size_t>(sheet->pitch));
      SDL_FreeSurface(sheet);
      if (bytes.empty()) addError("cannot encode " + out.string());
      else writeAtomically(out, bytes);
      if (flushErrors()) return 1;
      continue;
    }
    const std::string tmp = out.string() + ".tmp";
    const int saved = IMG_SavePNG(sheet, tmp.c_str());
    SDL_FreeSurface(sheet);
    if (saved != 0) {
      std::fprintf(stderr, "error: cannot write %s: %s\n", tmp.c_str(), SDL_GetError());
      return 1;
    }
    fs::rename(tmp, out, ec);
    if (ec) {
      std::fprintf(stderr, "error: cannot write %s: %s\n", out.string().c_str(), ec.message().c_str());
      return 1;
    }
  }

  std::sort(sprites.begin(), sprites.end(),
            [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
  std::string index = "{\"pages\": " + nlohmann::json(pageFiles).dump() + ", \"sprites\": [\n";
  for (size_t k = 0; k < sprites.size(); ++k) {
    const Sprite& s = sprites[k];
    nlohmann::ordered_json j;
    j["name"] = s.name;
    j["page"] = s.page;
    j["x"] = s.x;
    j["y"] = s.y;
    j["w"] = s.w;
    j["h"] = s.h;
    j["ppu"] = s.settings.ppu;
    j["pivot"] = {s.settings.pivot[0], s.settings.pivot[1]};
    if (s.solid) j["solid"] = true;
    if (s.alpha.opaque) j["opaque"] = true;
    if (cook::worthAHole(s.alpha, s.w, s.h))
      j["hole"] = {s.alpha.holeX, s.alpha.holeY, s.alpha.holeW, s.alpha.holeH};
    index += "  " + j.dump() + (k + 1 < sprites.size() ? ",\n" : "\n");
  }
  index += "]}\n";
  if (!writeAtomically(indexPath, index)) {
    flushErrors();
    return 1;
  }
  return 0;
}
