// The cooked content directory: what the game loads at run time must be there
// and well-formed, and the cook tools must refuse broken content instead of
// shipping it.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/OggInfo.h"
#include "engine/Qoi.h"
#include "tests/TempDir.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifndef ESCAPE_COOK_ATLAS
#error "cmake/Content.cmake passes ESCAPE_COOK_ATLAS (the cook_atlas tool) to the tests"
#endif

namespace fs = std::filesystem;

namespace {

// The three roots come in as compile-time macros. The tests of cooked content read what lies under
// these folders and change nothing there, while the tests of the cook tools leave them alone and
// build their own input in a TempDir. kSource is needed only to compare copied files with their
// originals, and kSoundMasters holds the WAV files that the shipped sounds are measured against.
const fs::path kContent = ESCAPE_TEST_CONTENT;
const fs::path kSource = ESCAPE_TEST_SOURCE;
const fs::path kSoundMasters = ESCAPE_SOUND_MASTERS;

// Reads in binary, so the text can be compared byte for byte. A file that cannot be opened gives
// an empty string, not an error, so a caller that must tell a missing file from an empty one
// checks fs::exists first.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Makes the parent folders first, because an ofstream does not create them. The stream is a
// temporary and closes at the end of the statement, so a tool started next finds the whole file on
// disk.
void writeAll(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Lets a unique_ptr own an SDL surface, so early returns and failed ASSERTs free it too. The
// pixels stay valid only as long as the Surface does.
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A sheet's pixels as RGBA32: a QOI page through the engine's own decoder,
// anything else through SDL_image.
Surface loadRgba(const fs::path& sheet) {
  const std::string bytes = readAll(sheet);
  int w = 0, h = 0;
  std::string error;
  // The choice goes by the bytes, not by the file's extension.
  if (engine::qoi::IsQoi(bytes.data(), bytes.size())) {
    if (!engine::qoi::ReadSize(bytes.data(), bytes.size(), w, h, error)) return nullptr;
    // The surface takes its size from the header because Decode writes straight into its pixels,
    // row by row at the surface's own pitch.
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s || !engine::qoi::Decode(bytes.data(), bytes.size(), static_cast<uint8_t*>(s->pixels), s->pitch, error)) {
      // Puts the decoder's message where the tests look for it: IMG_GetError and SDL_GetError read
      // the same text. The "%s" keeps a percent sign in the message from being taken as a format.
      SDL_SetError("%s", error.c_str());
      return nullptr;
    }
    return s;
  }
  Surface raw(IMG_Load(sheet.string().c_str()));
  if (!raw) return nullptr;
  // SDL_image picks a pixel format to suit the file, while pixel() and the row comparisons count
  // on four bytes in the order R, G, B, A. The conversion makes a new surface, and raw frees the
  // first one on return.
  return Surface(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

struct Rgba {
  int r, g, b, a;
};

Rgba pixel(const SDL_Surface* s, int x, int y) {
  // The pitch is the length of a row in bytes and may be more than 4 * w, so rows are stepped by
  // it and not by the width. With a pitch of 64, the pixel at 2,1 starts at byte 64 + 8 = 72.
  // There is no range check: x and y must lie inside an RGBA32 surface.
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
  return {p[0], p[1], p[2], p[3]};
}

::testing::AssertionResult near(Rgba got, Rgba want, int tolerance) {
  // Each channel is judged alone and the limit is inclusive: with a tolerance of 3, a red of 46
  // passes for 43 and 47 does not.
  if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
      std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "got rgba(" << got.r << "," << got.g << "," << got.b << "," << got.a << "), want rgba("
         << want.r << "," << want.g << "," << want.b << "," << want.a << ")";
}

// Where a sprite lies, in pixels of its page; page counts from 0 into the "pages" list of the same
// index.
struct SpriteRect {
  std::string name;
  int page, x, y, w, h;
};

// --- Atlases ----------------------------------------------------------------

std::vector<fs::path> atlasIndices() {
  std::vector<fs::path> out;
  // The iterator would throw on a missing folder. An empty list lets the caller fail with a
  // message that names the folder.
  if (!fs::is_directory(kContent / "Images")) return out;
  for (const auto& e : fs::recursive_directory_iterator(kContent / "Images"))
    if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
  // Directory order is unspecified; sorting makes the failures come out in the same order on each
  // run.
  std::sort(out.begin(), out.end());
  return out;
}

// Works through each index in three steps: load all its pages, hold each sprite against the page
// it names, then compare the sprites in pairs. The ASSERTs guard what later lines rely on and end
// the whole test, while the EXPECTs let it go on and report more than one fault.
TEST(CookedAtlas, EveryIndexDescribesItsSheetExactly) {
  const auto indices = atlasIndices();
  ASSERT_FALSE(indices.empty()) << "no atlas index under " << (kContent / "Images");
  for (const auto& indexPath : indices) {
    SCOPED_TRACE(indexPath.string());
    nlohmann::json index;
    ASSERT_NO_THROW(index = nlohmann::json::parse(readAll(indexPath)));
    ASSERT_TRUE(index.contains("pages") && index["pages"].is_array() && !index["pages"].empty());
    ASSERT_TRUE(index.contains("sprites") && index["sprites"].is_array());
    ASSERT_FALSE(index["sprites"].empty());
    // The first page carries the name of its index: System.json must start with System.qoi.
    EXPECT_EQ(index["pages"][0].get<std::string>(), indexPath.stem().string() + ".qoi");
    // Every page within the texture size every phone takes, and used.
    std::vector<Surface> pages;
    for (const auto& page : index["pages"]) {
      pages.push_back(loadRgba(indexPath.parent_path() / page.get<std::string>()));
      ASSERT_TRUE(pages.back()) << page << ": " << IMG_GetError();
      EXPECT_LE(std::max(pages.back()->w, pages.back()->h), 2048) << page;
    }
    std::set<int> usedPages;

    std::vector<SpriteRect> rects;
    std::set<std::string> names;
    for (const auto& s : index["sprites"]) {
      ASSERT_TRUE(s["name"].is_string());
      const std::string name = s["name"];
      SCOPED_TRACE(name);
      // The kind is checked before the conversions below, since the JSON library would turn 1.5
      // into the int 1 without complaint.
      for (const char* key : {"page", "x", "y", "w", "h"}) ASSERT_TRUE(s[key].is_number_integer()) << key;
      const int page = s["page"];
      ASSERT_TRUE(page >= 0 && page < static_cast<int>(pages.size())) << page;
      usedPages.insert(page);
      const Surface& sheet = pages[page];
      ASSERT_TRUE(s["ppu"].is_number());
      EXPECT_GT(s["ppu"].get<double>(), 0.0);
      ASSERT_TRUE(s["pivot"].is_array());
      ASSERT_EQ(s["pivot"].size(), 2u);
      EXPECT_TRUE(s["pivot"][0].is_number() && s["pivot"][1].is_number());
      // insert reports false for a name already in the set. Names must be unique within one index;
      // the set starts afresh for the next.
      EXPECT_TRUE(names.insert(name).second) << "sprite named twice";
      const SpriteRect r{name, page, s["x"], s["y"], s["w"], s["h"]};
      EXPECT_GT(r.w, 0);
      EXPECT_GT(r.h, 0);
      EXPECT_GE(r.x, 0);
      EXPECT_GE(r.y, 0);
      EXPECT_LE(r.x + r.w, sheet->w) << "sprite runs off the right of the sheet";
      EXPECT_LE(r.y + r.h, sheet->h) << "sprite runs off the bottom of the sheet";
      // The failure is already recorded above. Going on would read texels beyond the sheet, so the
      // sprite is left out of the texel checks and of the gap check.
      if (r.x + r.w > sheet->w || r.y + r.h > sheet->h) continue;
      // What the renderer leaves out must be so in the texels: an opaque
      // sprite has no translucent texel, a hole no visible one.
      const auto alpha = [&](int x, int y) {
        // Takes a point relative to the sprite and gives the fourth byte of its texel, the alpha.
        return static_cast<const uint8_t*>(sheet->pixels)[(r.y + y) * sheet->pitch + (r.x + x) * 4 + 3];
      };
      bool opaque = true;
      for (int y = 0; y < r.h && opaque; ++y)
        for (int x = 0; x < r.w && opaque; ++x) opaque = alpha(x, y) == 255;
      // A missing mark counts as false, so the check works both ways: a sprite marked opaque with
      // one texel of alpha 254 fails, and so does a fully opaque sprite without the mark.
      EXPECT_EQ(s.value("opaque", false), opaque);
      if (s.contains("hole")) {
        ASSERT_TRUE(s["hole"].is_array() && s["hole"].size() == 4u);
        // The hole is given relative to the sprite's own corner, not to the sheet. It must have an
        // area and stay within the sprite, or the loop below would look at texels of something
        // else.
        const int hx = s["hole"][0], hy = s["hole"][1], hw = s["hole"][2], hh = s["hole"][3];
        ASSERT_TRUE(hx >= 0 && hy >= 0 && hw > 0 && hh > 0 && hx + hw <= r.w && hy + hh <= r.h) << s["hole"];
        int visible = 0;
        for (int y = hy; y < hy + hh; ++y)
          for (int x = hx; x < hx + hw; ++x) visible += alpha(x, y) != 0;
        EXPECT_EQ(visible, 0) << "texels of the hole show";
      }
      rects.push_back(r);
    }
    // The set holds only page numbers already found to be in range, so equal sizes mean that no
    // page was left out.
    EXPECT_EQ(usedPages.size(), pages.size()) << "a page holds no sprite";
    // Sprites keep a gap (2 px) so filtering never bleeds a neighbour in.
    for (size_t i = 0; i < rects.size(); ++i) {
      // Starting at i + 1 looks at each pair once and never holds a sprite against itself.
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const auto& a = rects[i];
        const auto& b = rects[j];
        // Two sprites are apart when they lie on different pages or when one side leaves 2 px
        // free. If a starts at 0 and is 10 wide, b may start at 12, since 10 + 2 <= 12, but not at
        // 11.
        const bool apart = a.page != b.page || a.x + a.w + 2 <= b.x || b.x + b.w + 2 <= a.x ||
                           a.y + a.h + 2 <= b.y || b.y + b.h + 2 <= a.y;
        EXPECT_TRUE(apart) << a.name << " and " << b.name << " overlap or touch";
      }
    }
  }
}

// The system sprites have known pixels: this catches channel swaps, lost
// alpha and sprites copied to the wrong place in the sheet.
TEST(CookedAtlas, SystemSpritesHaveTheirArtAtTheirRects) {
  const fs::path indexPath = kContent / "Images" / "System.json";
  ASSERT_TRUE(fs::exists(indexPath));
  const auto index = nlohmann::json::parse(readAll(indexPath));
  std::vector<Surface> pages;
  for (const auto& file : index["pages"]) {
    pages.push_back(loadRgba(kContent / "Images" / file.get<std::string>()));
    ASSERT_TRUE(pages.back()) << IMG_GetError();
  }
  std::map<std::string, SpriteRect> byName;
  for (const auto& s : index["sprites"]) {
    // Reading the number as size_t also catches a negative page: it wraps to a huge value and
    // fails the comparison.
    ASSERT_LT(s["page"].get<size_t>(), pages.size());
    // Only a sprite of plain opaque white is marked solid (drawn as a fill).
    EXPECT_EQ(s.value("solid", false), s["name"] == "White") << s["name"];
    byName[s["name"]] = {s["name"], s["page"], s["x"], s["y"], s["w"], s["h"]};
  }

  // One probe: the sprite's expected size and the colour at a point counted from its top left
  // corner. A sprite may have several probes.
  struct Expect {
    const char* sprite;
    int w, h;
    int px, py;  // a point inside the sprite
    Rgba colour;
  };
  // The probes at 15,15 and at row 1333 hit the last texel of a 16 px square and the last row of a
  // 1334 px picture, so a rect that is shifted or cut short shows up there.
  const Expect cases[] = {
      {"White", 16, 16, 0, 0, {255, 255, 255, 255}},
      {"White", 16, 16, 15, 15, {255, 255, 255, 255}},
      {"Button", 360, 120, 180, 70, {0x2b, 0x2f, 0x6b, 255}},   // the indigo body
      {"Button", 360, 120, 180, 1, {0x14, 0x16, 0x3a, 255}},    // the outline
      {"Button", 360, 120, 180, 29, {234, 196, 92, 255}},       // the highlight over it
      {"Button", 360, 120, 0, 0, {0, 0, 0, 0}},                 // a rounded corner
      {"Backdrop", 750, 1334, 375, 0, {0x10, 0x14, 0x33, 255}},
      {"Backdrop", 750, 1334, 375, 1333, {0x1f, 0x2a, 0x5c, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + " at " + std::to_string(c.px) + "," + std::to_string(c.py));
    // Must come before the lookup below, because operator[] on a map would add an empty rect on
    // page 0 for an unknown name.
    ASSERT_TRUE(byName.count(c.sprite));
    const auto& r = byName[c.sprite];
    EXPECT_EQ(r.w, c.w);
    EXPECT_EQ(r.h, c.h);
    // Fully transparent pixels may carry any colour; compare only their alpha.
    Rgba got = pixel(pages[r.page].get(), r.x + c.px, r.y + c.py);
    // The expected colour is then 0,0,0,0, so what is left to compare is the alpha, which may be
    // at most 3.
    if (c.colour.a == 0) got = {0, 0, 0, got.a};
    EXPECT_TRUE(near(got, c.colour, 3));
  }
}

// --- Sounds -----------------------------------------------------------------

struct Wav {
  // Zeros stand for values not read yet. samples counts all channels together, so the length
  // divides by both: 88200 samples in 2 channels at 44100 Hz make 1 second. With no channels or no
  // rate the length is 0 and nothing is divided by zero.
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::vector<int16_t> samples;  // interleaved
  double seconds() const { return channels && rate ? double(samples.size()) / channels / rate : 0; }
};

// Walks the chunks of a RIFF file in whatever order they come and keeps "fmt " and "data". On
// false, why holds the reason and wav may be partly filled. The numbers are copied with memcpy, as
// they may be unaligned, and are taken in the machine's own byte order, so this needs a
// little-endian host, like the format.
bool parseWav(const std::string& bytes, Wav& wav, std::string& why) {
  auto u32 = [&](size_t at) {
    uint32_t v;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
  };
  auto u16 = [&](size_t at) {
    uint16_t v;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
  };
  // The length test has to come first: compare at position 8 throws when the text is shorter than
  // that.
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    why = "not a RIFF/WAVE file";
    return false;
  }
  bool haveFmt = false, haveData = false;
  // A chunk header is 8 bytes, so the condition keeps the reads of id and size inside the file.
  // Fewer than 8 bytes left at the end are ignored.
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = u32(at + 4);
    const size_t body = at + 8;
    // Checked before anything in the body is read, since the size comes from the file and the copy
    // below trusts it.
    if (body + size > bytes.size()) {
      why = "chunk '" + id + "' runs past the end of the file";
      return false;
    }
    // The fields used lie in the first 16 bytes; a longer chunk is accepted and its rest skipped.
    // A shorter one is passed over, which ends in the "no fmt or data chunk" failure.
    if (id == "fmt " && size >= 16) {
      wav.format = u16(body);
      wav.channels = u16(body + 2);
      wav.rate = static_cast<int>(u32(body + 4));
      wav.bits = u16(body + 14);
      haveFmt = true;
    } else if (id == "data") {
      // The data is taken as 16-bit samples whatever the format says, so the caller must check
      // wav.bits. An odd last byte is dropped.
      wav.samples.resize(size / 2);
      std::memcpy(wav.samples.data(), bytes.data() + body, wav.samples.size() * 2);
      haveData = true;
    }
    // RIFF pads chunks to an even length without counting the pad byte: after a body of 5 bytes
    // the next chunk starts 6 bytes on.
    at = body + size + (size & 1);
  }
  if (!haveFmt || !haveData) {
    why = "no fmt or data chunk";
    return false;
  }
  return true;
}

// Root mean square as a share of full scale: samples that are all 16384 give 0.5. from and count
// are in interleaved samples, and count must not be 0. Positions past the end add nothing but
// still count in the divisor.
double rms(const std::vector<int16_t>& s, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count && i < s.size(); ++i) sum += double(s[i]) * s[i];
  return std::sqrt(sum / double(count)) / 32768.0;
}

// name is a path without extension, used both under the masters and under the shipped Sounds
// folder. music picks the longer length limits and turns on the checks of the loop.
struct SoundCase {
  const char* name;
  bool music;
};

// Every sound the game plays.
const SoundCase kSounds[] = {
    {"SE/pyoko", false},    {"SE/answer", false},   {"SE/hazure", false},  {"SE/item_get", false},
    {"SE/startup", false},  {"SE/lever", false},    {"SE/board", false},   {"SE/microwave", false},
    {"SE/mono_in", false},  {"SE/action", false},   {"SE/autodoor", false}, {"SE/key_open", false},
    {"SE/driver", false},   {"SE/laser", false},    {"SE/holy", false},    {"SE/door_open", false},
    {"SE/discovery", false}, {"SE/stupid", false},  {"SE/Owari", false},   {"BGM/Title", true},
    {"BGM/manga", true},    {"BGM/game", true},
};

TEST(CookedSounds, EverySoundIsAnAudibleWavOfTheRightLength) {
  std::map<std::string, std::string> seen;  // sample data -> sound, to find copies
  for (const auto& c : kSounds) {
    SCOPED_TRACE(c.name);
    const fs::path path = kSoundMasters / (std::string(c.name) + ".wav");
    ASSERT_TRUE(fs::exists(path)) << path;
    Wav wav;
    std::string why;
    ASSERT_TRUE(parseWav(readAll(path), wav, why)) << why;
    EXPECT_EQ(wav.format, 1) << "not PCM";
    EXPECT_EQ(wav.bits, 16);
    EXPECT_EQ(wav.rate, 44100);
    EXPECT_TRUE(wav.channels == 1 || wav.channels == 2) << wav.channels;
    // The averages below divide by the number of samples, and back() and front() need at least
    // one, so an empty sound ends the test here.
    ASSERT_FALSE(wav.samples.empty());

    if (c.music) {
      EXPECT_GE(wav.seconds(), 8.0);
      EXPECT_LE(wav.seconds(), 20.0);
    } else {
      EXPECT_GE(wav.seconds(), 0.1);
      EXPECT_LE(wav.seconds(), 1.5);
    }

    int peak = 0;
    double mean = 0;
    for (int16_t s : wav.samples) {
      // Widened to int before abs, because the positive of -32768 does not fit in 16 bits.
      peak = std::max(peak, std::abs(int(s)));
      mean += s;
    }
    mean /= double(wav.samples.size()) * 32768.0;
    // The limit is 8192, a quarter of full scale, and a quarter is about -12 dB.
    EXPECT_GT(peak, 32768 / 4) << "too quiet to hear (peak below -12 dBFS)";
    EXPECT_LT(std::abs(mean), 0.05) << "mostly DC offset, not sound";
    EXPECT_GT(rms(wav.samples, 0, wav.samples.size()), 0.02) << "almost silent";

    if (c.music) {
      // Loops: sound right up to both ends, and the wrap-around does not click.
      const size_t edge = static_cast<size_t>(wav.rate * wav.channels / 20);  // 50 ms
      // edge counts samples of all channels: 44100 Hz in stereo gives 88200 / 20 = 4410, which is
      // 50 ms of both.
      EXPECT_GT(rms(wav.samples, 0, edge), 0.01) << "silence at the start of the loop";
      EXPECT_GT(rms(wav.samples, wav.samples.size() - edge, edge), 0.01)
          << "silence at the end of the loop";
      const int jump = std::abs(int(wav.samples.back()) - int(wav.samples.front()));
      // When the sound repeats, the first sample follows the last. The step between them must stay
      // below 32768 / 20 = 1638, a twentieth of full scale.
      EXPECT_LT(jump, 32768 / 20) << "the loop seam jumps";
    }

    // The raw sample bytes are the key, so two sounds with the same audio collide even if their
    // names or headers differ. emplace keeps the first entry, which lets the message name the
    // earlier sound.
    const std::string data(reinterpret_cast<const char*>(wav.samples.data()), wav.samples.size() * 2);
    const auto [it, fresh] = seen.emplace(data, c.name);
    EXPECT_TRUE(fresh) << "same audio as " << it->second;
  }
}

// What ships is the Ogg Vorbis encoding of each master: the engine reads the
// same length from its headers, and the mixer decodes it to that many samples.
TEST(CookedSounds, EveryShippedSoundIsOggVorbisOfItsMastersLength) {
  // Must be set before the audio subsystem starts, since SDL picks its driver then.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);  // decoding needs an open mixer, not a sound card
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  Mix_Init(MIX_INIT_OGG);
  // Mix_LoadWAV converts to the format opened here, and the length check below counts on it: mono,
  // 2 bytes a sample, 44100 samples a second.
  ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
  for (const auto& c : kSounds) {
    SCOPED_TRACE(c.name);
    Wav wav;
    std::string why;
    ASSERT_TRUE(parseWav(readAll(kSoundMasters / (std::string(c.name) + ".wav")), wav, why)) << why;
    const fs::path ogg = kContent / "Sounds" / (std::string(c.name) + ".ogg");
    EXPECT_FALSE(fs::exists(kContent / "Sounds" / (std::string(c.name) + ".wav"))) << "the master ships too";
    const double seconds = engine::OggVorbisSeconds(readAll(ogg));
    // A millisecond is about 44 samples at 44100 Hz, so small rounding passes and a cut or padded
    // sound does not.
    EXPECT_NEAR(seconds, wav.seconds(), 0.001);
    Mix_Chunk* chunk = Mix_LoadWAV(ogg.string().c_str());
    ASSERT_NE(chunk, nullptr) << Mix_GetError();
    // alen is in bytes: one second of sound is 88200 bytes, and 88200 / 2 / 44100 gives 1 again.
    EXPECT_NEAR(chunk->alen / 2.0 / 44100.0, wav.seconds(), 0.001);  // 16-bit mono at the device's rate
    Mix_FreeChunk(chunk);
  }
  // Closed in the reverse order of opening, after each chunk has been freed.
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// --- Font and copied files --------------------------------------------------

TEST(CookedFont, IsTheGamesOwnIpaexGothic) {
  const fs::path font = kContent / "Fonts" / "ipaexg.ttf";
  ASSERT_TRUE(fs::exists(font));
  EXPECT_GT(fs::file_size(font), 0u);
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  TTF_Font* f = TTF_OpenFont(font.string().c_str(), 24);
  ASSERT_NE(f, nullptr) << TTF_GetError();
  // The name belongs to the open font, so it is compared before TTF_CloseFont. A null name is
  // turned into an empty text, which fails the comparison.
  const char* family = TTF_FontFaceFamilyName(f);
  EXPECT_STREQ(family ? family : "", "IPAexGothic");
  TTF_CloseFont(f);
  TTF_Quit();
}

// The walk goes over the source side: each file there must have a copy with the same bytes. Files
// that exist only in the cooked directory are not looked at.
TEST(CookedLayout, EverySceneAndPrefabIsCopiedUnchanged) {
  for (const char* dir : {"Scenes", "Prefabs", "Data"}) {
    const fs::path from = kSource / "content" / dir;
    // A folder that the source does not have is passed over, as the iterator would throw on it.
    if (!fs::is_directory(from)) continue;
    for (const auto& e : fs::recursive_directory_iterator(from)) {
      if (!e.is_regular_file()) continue;
      // Relative to content, so the folder stays in the path: Scenes/Room.json is looked for as
      // Scenes/Room.json under the cooked root.
      const fs::path rel = fs::relative(e.path(), kSource / "content");
      const std::string leaf = rel.filename().string();
      if (leaf[0] == '.' || leaf.back() == '~') continue;  // editor leftovers are not cooked
      // Data is copied whatever the file type; in the other two folders only .json files count.
      if (std::string(dir) != "Data" && rel.extension() != ".json") continue;
      SCOPED_TRACE(rel.string());
      ASSERT_TRUE(fs::exists(kContent / rel));
      EXPECT_EQ(readAll(kContent / rel), readAll(e.path()));
    }
  }
}

// --- The cook tools refuse broken content ------------------------------------

std::string quote(const std::string& s) {
  // Inside single quotes the shell takes everything literally except the quote itself. That one
  // closes the text, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// exitCode is -1 when the command did not end by itself, for example when a signal killed it, so
// it matches neither the 0 nor the 1 that the tests expect.
struct ToolRun {
  int exitCode;
  std::string output;
};

// Runs a command in dir, capturing stdout and stderr.
ToolRun runIn(const fs::path& dir, const std::string& command) {
  const fs::path log = dir / "output.log";
  // Changing to dir first makes relative paths work, and lets the tests expect messages that begin
  // with "Art/". If cd fails, the && keeps the command from running elsewhere. command goes to the
  // shell as it is, so the caller quotes its parts.
  const std::string full = "cd " + quote(dir.string()) + " && " + command + " > " +
                           quote(log.string()) + " 2>&1";
  const int status = std::system(full.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readAll(log)};
}

// A 120 by 40 picture with one Japanese text. Both arguments go in unescaped: textAttributes
// inside the text tag, extra in front of it, which is where a style sheet can go.
std::string svgWithText(const std::string& textAttributes, const std::string& extra = "") {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"120\" height=\"40\">" + extra +
         "<text x=\"4\" y=\"30\" " + textAttributes + ">ねこ</text></svg>";
}

// 10 by 6 px in one opaque colour. Tests below rely on the size and the colour, so changing either
// changes their expected numbers.
const std::string kPlainSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"6\">"
    "<rect width=\"10\" height=\"6\" fill=\"#ff8000\"/></svg>";

// files maps a name under Art/ to its content, and message is a part of the output that must
// appear, not all of it.
struct RefusalCase {
  const char* what;
  std::map<std::string, std::string> files;  // under Art/
  const char* message;
};

TEST(CookAtlasTool, RefusesBrokenArtWithAClearMessage) {
  // Each case is meant to fail for one reason only, so the rest of its art must stay valid.
  // Otherwise the tool could stop on another fault and the message would not match.
  const RefusalCase cases[] = {
      {"unknown font in an attribute",
       {{"Sign.svg", svgWithText("font-family=\"NoSuchCatFont\"")}},
       "Art/Sign.svg names font 'NoSuchCatFont', which is not installed"},
      {"unknown font in a style attribute",
       {{"Sign.svg", svgWithText("style=\"font-size:20px;font-family:'Nope Sans'\"")}},
       "Art/Sign.svg names font 'Nope Sans', which is not installed"},
      {"unknown font in a style sheet shorthand, next to the real one",
       {{"Sign.svg",
         svgWithText("class=\"t\"", "<style>.t { font: bold 20px/24px \"Nope Mono\", IPAexGothic; }</style>")}},
       "Art/Sign.svg names font 'Nope Mono', which is not installed"},
      {"generic family",
       {{"Sign.svg", svgWithText("font-family=\"sans-serif\"")}},
       "Art/Sign.svg names generic font family 'sans-serif'"},
      {"generic fallback after the real font",
       {{"Sign.svg", svgWithText("font-family=\"IPAexGothic, serif\"")}},
       "Art/Sign.svg names generic font family 'serif'"},
      {"text with no font at all",
       {{"Sign.svg", svgWithText("font-size=\"20\"")}},
       "Art/Sign.svg: has text with no font-family"},
      {"names differing only in extension case",
       {{"Door.svg", kPlainSvg}, {"Door.SVG", kPlainSvg}},
       "both make sprite 'Door'"},
      {"names differing only in case",
       {{"door.svg", kPlainSvg}, {"Door.svg", kPlainSvg}},
       "(names must differ by more than case)"},
      {"unquoted attribute",
       {{"Bad.svg", "<svg width=10 height=10></svg>"}},
       "Art/Bad.svg: not well-formed SVG"},
      {"unclosed element",
       {{"Bad.svg", "<svg width=\"10\" height=\"10\"><g></svg>"}},
       "Art/Bad.svg: not well-formed SVG"},
      {"relative size",
       {{"Bad.svg", "<svg width=\"100%\" height=\"10\"></svg>"}},
       "must be positive absolute lengths"},
      {"settings for a sprite that does not exist",
       {{"Box.svg", kPlainSvg}, {"atlas.json", R"({"sprites": {"Ghost": {"ppu": 2}}})"}},
       "there is no Ghost.svg"},
      {"misspelt setting",
       {{"Box.svg", kPlainSvg}, {"atlas.json", R"({"scal": 2})"}},
       "unknown setting \"scal\""},
      {"malformed pivot",
       {{"Box.svg", kPlainSvg}, {"atlas.json", R"({"sprites": {"Box": {"pivot": [0.5]}}})"}},
       "\"pivot\" of sprite 'Box' must be two numbers"},
      {"broken settings JSON",
       {{"Box.svg", kPlainSvg}, {"atlas.json", R"({"ppu": 1,})"}},
       "Art/atlas.json: invalid JSON"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory for each case, so no sheet or index from an earlier one can disturb the
    // checks that nothing was written.
    testdir::TempDir dir("escape-cook");
    std::string args;
    for (const auto& [name, text] : c.files) {
      writeAll(dir.path() / "Art" / name, text);
      // atlas.json is passed as the settings file and the rest as art. The names are quoted
      // because the shell splits the line.
      args += name == "atlas.json" ? " --settings Art/atlas.json" : " " + quote("Art/" + name);
    }
    const ToolRun r = runIn(dir.path(), quote(ESCAPE_COOK_ATLAS) +
                                      " --sheet out/Art.png --index out/Art.json" + args);
    // Exactly 1, not merely non-zero: a shell that cannot find the tool gives 127 and a crash
    // gives another value, and neither is a refusal.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos)
        << "expected \"" << c.message << "\" in:\n" << r.output;
    EXPECT_FALSE(fs::exists(dir.path() / "out" / "Art.png")) << "wrote a sheet anyway";
    EXPECT_FALSE(fs::exists(dir.path() / "out" / "Art.json")) << "wrote an index anyway";
  }
}

TEST(CookAtlasTool, AppliesScalePpuAndPivotAndRendersText) {
  testdir::TempDir dir("escape-cook");
  writeAll(dir.path() / "Art" / "Box.svg", kPlainSvg);
  // Sign names the font by its Japanese name in an attribute, Title by a Latin name with a space
  // in a style shorthand. The run must accept both.
  writeAll(dir.path() / "Art" / "Sign.svg",
           svgWithText("font-family=\"IPAexゴシック\" font-size=\"30\" fill=\"#000\""));
  writeAll(dir.path() / "Art" / "Title.svg",
           svgWithText("style=\"font: 30px 'IPAex Gothic'\" fill=\"#000\""));
  writeAll(dir.path() / "Art" / "atlas.json",
           R"({"ppu": 100, "scale": 2, "sprites": {"Box": {"ppu": 50, "pivot": [0.5, 0.0]}}})");
  const ToolRun r = runIn(dir.path(), quote(ESCAPE_COOK_ATLAS) +
                                    " --sheet out/Art.png --index out/Art.json"
                                    " --settings Art/atlas.json Art/Box.svg Art/Sign.svg Art/Title.svg");
  ASSERT_EQ(r.exitCode, 0) << r.output;

  const auto index = nlohmann::json::parse(readAll(dir.path() / "out" / "Art.json"));
  EXPECT_EQ(index["pages"], nlohmann::json::array({"Art.png"}));
  ASSERT_EQ(index["sprites"].size(), 3u);
  const Surface sheet = loadRgba(dir.path() / "out" / "Art.png");
  ASSERT_TRUE(sheet) << IMG_GetError();

  struct Expect {
    const char* name;
    int w, h;
    double ppu, px, py;
  };
  // Scale 2 doubles the art: Box goes from 10x6 to 20x12 and the texts from 120x40 to 240x80. Box
  // has its own ppu and pivot; the others take the folder's ppu of 100, which the scale leaves
  // alone, and a pivot in the middle, as none is set.
  const Expect expected[] = {
      {"Box", 20, 12, 50, 0.5, 0.0},
      {"Sign", 240, 80, 100, 0.5, 0.5},
      {"Title", 240, 80, 100, 0.5, 0.5},
  };
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    // Looked up by name, so the test does not depend on the order in which the tool lists the
    // sprites.
    const auto it = std::find_if(index["sprites"].begin(), index["sprites"].end(),
                                 [&](const nlohmann::json& s) { return s["name"] == e.name; });
    ASSERT_NE(it, index["sprites"].end());
    const auto& s = *it;
    EXPECT_EQ(s["w"], e.w);
    EXPECT_EQ(s["h"], e.h);
    EXPECT_DOUBLE_EQ(s["ppu"].get<double>(), e.ppu);
    EXPECT_DOUBLE_EQ(s["pivot"][0].get<double>(), e.px);
    EXPECT_DOUBLE_EQ(s["pivot"][1].get<double>(), e.py);
    // The art is really there: opaque pixels inside the rect.
    int opaque = 0;
    for (int y = 0; y < e.h; ++y)
      for (int x = 0; x < e.w; ++x) opaque += pixel(sheet.get(), int(s["x"]) + x, int(s["y"]) + y).a > 128;
    // At least a fiftieth of the area must be covered: more than 384 of the 19200 pixels of a
    // text, more than 4 of the 240 of Box. A text drawn without glyphs would leave its rect empty
    // and fail.
    EXPECT_GT(opaque, e.w * e.h / 50);
  }
  // The result is used without a check because the loop above has already found Box.
  const auto& box = *std::find_if(index["sprites"].begin(), index["sprites"].end(),
                                  [](const nlohmann::json& s) { return s["name"] == "Box"; });
  // The middle of the 20x12 rect, away from its edges.
  EXPECT_TRUE(near(pixel(sheet.get(), box["x"].get<int>() + 10, box["y"].get<int>() + 6),
                   {0xff, 0x80, 0x00, 255}, 2));
}

// The game's sheets are QOI: cooked that way, the same art gives exactly the
// pixels of its PNG sheet, and SDL_image's own QOI reader agrees.
TEST(CookAtlasTool, QoiSheetsHoldExactlyThePngSheetsPixels) {
  testdir::TempDir dir("escape-cook");
  writeAll(dir.path() / "Art" / "Box.svg", kPlainSvg);
  writeAll(dir.path() / "Art" / "Sign.svg", svgWithText("font-family=\"IPAexゴシック\" font-size=\"30\" fill=\"#000\""));
  // The same two SVGs are cooked twice into separate folders; only the extension of the sheet
  // differs between the runs.
  for (const std::string format : {"png", "qoi"}) {
    const ToolRun r = runIn(dir.path(), quote(ESCAPE_COOK_ATLAS) + " --sheet " + format + "/Art." + format + " --index " +
                                          format + "/Art.json Art/Box.svg Art/Sign.svg");
    ASSERT_EQ(r.exitCode, 0) << r.output;
  }
  EXPECT_EQ(nlohmann::json::parse(readAll(dir.path() / "qoi" / "Art.json"))["pages"], nlohmann::json::array({"Art.qoi"}));
  const Surface png = loadRgba(dir.path() / "png" / "Art.png");
  const Surface qoi = loadRgba(dir.path() / "qoi" / "Art.qoi");
  ASSERT_TRUE(png && qoi) << SDL_GetError();
  // loadRgba goes by content, so it would also read a PNG that was merely named .qoi. The magic
  // bytes show that the file really is QOI.
  EXPECT_EQ(readAll(dir.path() / "qoi" / "Art.qoi").substr(0, 4), "qoif");
  // The sizes must agree before the rows are compared, or memcmp could run past the smaller sheet.
  ASSERT_EQ(png->w, qoi->w);
  ASSERT_EQ(png->h, qoi->h);
  // Compared row by row over w * 4 bytes, since the two surfaces may have different pitches and
  // the padding after a row means nothing.
  for (int y = 0; y < png->h; ++y)
    ASSERT_EQ(0, std::memcmp(static_cast<Uint8*>(png->pixels) + y * png->pitch,
                             static_cast<Uint8*>(qoi->pixels) + y * qoi->pitch, png->w * 4))
        << "row " << y;
  // Loaded directly, because loadRgba would hand a QOI file to the engine's decoder again.
  Surface sdlRead(IMG_Load((dir.path() / "qoi" / "Art.qoi").string().c_str()));
  ASSERT_TRUE(sdlRead) << IMG_GetError();
  const Surface sdlRgba(SDL_ConvertSurfaceFormat(sdlRead.get(), SDL_PIXELFORMAT_RGBA32, 0));
  for (int y = 0; y < png->h; ++y)
    ASSERT_EQ(0, std::memcmp(static_cast<Uint8*>(png->pixels) + y * png->pitch,
                             static_cast<Uint8*>(sdlRgba->pixels) + y * sdlRgba->pitch, png->w * 4))
        << "row " << y;
}

TEST(CookJsonTool, StopsOnBrokenJsonAndCopiesGoodJsonUnchanged) {
  testdir::TempDir dir("escape-cook");
  writeAll(dir.path() / "Scenes" / "Broken.json", "{\"objects\": [1, 2,,]}");
  // The uneven spacing and the line break matter: a tool that parsed the file and wrote it out
  // afresh would lose them and fail the comparison at the end.
  const std::string good = "{ \"name\": \"Room1\",\n  \"objects\": [] }\n";
  writeAll(dir.path() / "Scenes" / "Good.json", good);

  const ToolRun bad = runIn(dir.path(), quote(ESCAPE_COOK_JSON) + " Scenes/Broken.json out/Broken.json");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.output.find("Scenes/Broken.json: invalid JSON"), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("parse error"), std::string::npos) << bad.output;
  EXPECT_FALSE(fs::exists(dir.path() / "out" / "Broken.json"));

  // out/deep does not exist yet, so the tool has to make the folders itself.
  const ToolRun ok = runIn(dir.path(), quote(ESCAPE_COOK_JSON) + " Scenes/Good.json out/deep/Good.json");
  ASSERT_EQ(ok.exitCode, 0) << ok.output;
  EXPECT_EQ(readAll(dir.path() / "out" / "deep" / "Good.json"), good);
}

// The texts of every language against English: a translator's slip is
// named by file, id and field, and nothing is copied until every file holds.
TEST(CookTextsTool, RefusesAFileThatDiffersFromTheReferenceAndCopiesGoodOnes) {
  testdir::TempDir dir("escape-cook");
  const std::string english = R"({"TapTexts": {"Hello": "Hello, {name}!", "Bye": "Bye."},
                                   "Hints": {"1": {"first": "Look.", "answer": "{code}"}}})";
  writeAll(dir.path() / "Texts" / "English.json", english);
  // Four slips that give five messages: Bye is missing, Extra is unknown, Hello lost its
  // placeholder, and the misspelt "answr" counts both as a missing "answer" and as an unknown
  // field.
  writeAll(dir.path() / "Texts" / "Spanish.json", R"({"TapTexts": {"Hello": "¡Hola!", "Extra": "Más."},
                                                    "Hints": {"1": {"first": "Mira.", "answr": "{code}"}}})");
  writeAll(dir.path() / "Texts" / "Broken.json", R"({"TapTexts": {"Hello": 7}})");
  const std::string tool = quote(ESCAPE_COOK_TEXTS) + " --reference Texts/English.json --out out ";
  const ToolRun bad = runIn(dir.path(), tool + "Texts/English.json Texts/Spanish.json Texts/Broken.json");
  EXPECT_EQ(bad.exitCode, 1);
  // All six messages must come from the one run, so the tool has to go on after the first fault,
  // both within a file and on to the next file.
  for (const char* fault : {
           R"(Texts/Spanish.json: id "TapTexts.Bye": missing)",
           R"(Texts/Spanish.json: id "TapTexts.Extra": unknown)",
           R"(Texts/Spanish.json: id "TapTexts.Hello": the placeholders must be {name})",
           R"(Texts/Spanish.json: id "Hints.1", field "answer": missing)",
           R"(Texts/Spanish.json: id "Hints.1", field "answr": unknown)",
           R"(Texts/Broken.json: id "TapTexts.Hello": must be a text)",
       })
    EXPECT_NE(bad.output.find(fault), std::string::npos) << fault << "\n" << bad.output;
  // English.json has no fault of its own, which makes it the file that shows whether copying waits
  // for the others.
  EXPECT_FALSE(fs::exists(dir.path() / "out" / "English.json")) << "nothing is copied while a file is wrong";

  writeAll(dir.path() / "Texts" / "Spanish.json", R"({"TapTexts": {"Hello": "¡Hola, {name}!", "Bye": "Adiós."},
                                                    "Hints": {"1": {"first": "Mira.", "answer": "{code}"}}})");
  // Broken.json still lies in the folder but is not named this time, so it must not count.
  const ToolRun ok = runIn(dir.path(), tool + "Texts/English.json Texts/Spanish.json");
  ASSERT_EQ(ok.exitCode, 0) << ok.output;
  EXPECT_EQ(readAll(dir.path() / "out" / "English.json"), english);
  EXPECT_TRUE(fs::exists(dir.path() / "out" / "Spanish.json"));
}

// Page groups: an SVG in a subfolder of the atlas folder, or named by a group
// of atlas.json, goes on pages of its group only; a folder too big for one
// 2048 px page spans several, named after the first.
TEST(CookAtlasTool, PacksEachGroupOnPagesOfItsOwn) {
  testdir::TempDir dir("escape-cook");
  // Two of these need 2400 px side by side or one above the other, more than the 2048 px of a
  // page, so each takes a page of its own.
  const std::string big = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"1200\">"
                          "<rect width=\"1200\" height=\"1200\" fill=\"#123456\"/></svg>";
  writeAll(dir.path() / "Art" / "Back1.svg", big);
  writeAll(dir.path() / "Art" / "Back2.svg", big);
  writeAll(dir.path() / "Art" / "Lamp.svg", kPlainSvg);
  writeAll(dir.path() / "Art" / "BagView.svg", kPlainSvg);
  writeAll(dir.path() / "Art" / "Panel" / "Knob.svg", kPlainSvg);
  // The pattern takes BagView but not Back1 or Back2, which share only its first two letters. Knob
  // gets its group from the Panel folder instead.
  writeAll(dir.path() / "Art" / "atlas.json", R"({"groups": {"Bag": ["Bag*"]}})");
  const ToolRun r = runIn(dir.path(), quote(ESCAPE_COOK_ATLAS) +
                                    " --sheet out/Art.png --index out/Art.json --root Art --settings Art/atlas.json"
                                    " Art/Back1.svg Art/Back2.svg Art/Lamp.svg Art/BagView.svg Art/Panel/Knob.svg");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  const auto index = nlohmann::json::parse(readAll(dir.path() / "out" / "Art.json"));
  // Two pages for the big sprites, one for Bag and one for Panel make four. The first keeps the
  // plain name and the numbering goes on from 2.
  EXPECT_EQ(index["pages"], nlohmann::json::array({"Art.png", "Art_2.png", "Art_3.png", "Art_4.png"}));
  std::map<std::string, int> page;
  for (const auto& s : index["sprites"]) page[s["name"]] = s["page"];
  EXPECT_NE(page["Back1"], page["Back2"]) << "two 1200 px sprites cannot share a 2048 px page";
  // Lamp has no group, so it must fill the free space beside one of the big sprites and not open
  // another page.
  EXPECT_TRUE(page["Lamp"] == page["Back1"] || page["Lamp"] == page["Back2"]);
  // The pages of the ungrouped art. Neither grouped sprite may be on them, nor may the two groups
  // share a page with each other.
  const std::set<int> own = {page["Back1"], page["Back2"]};
  EXPECT_FALSE(own.count(page["BagView"]));
  EXPECT_FALSE(own.count(page["Knob"]));
  EXPECT_NE(page["BagView"], page["Knob"]);
  for (const auto& file : index["pages"]) EXPECT_TRUE(fs::exists(dir.path() / "out" / file.get<std::string>())) << file;
}

}  // namespace
