// cook_json: copies one content file into the cooked content directory.
//
//   cook_json SOURCE DESTINATION
//
// A .json file must parse; a broken one stops the build with its name and
// the parser's message, so layout mistakes surface here and not when a
// player opens the room. The bytes are copied unchanged, and the destination
// is replaced atomically so an interrupted build never leaves half a file.

#include <nlohmann/json.hpp>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: cook_json SOURCE DESTINATION\n");
    return 2;
  }
  const fs::path source = argv[1];
  const fs::path destination = argv[2];

  std::ifstream in(source, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (!in || in.bad()) {
    std::fprintf(stderr, "error: %s: cannot read\n", source.string().c_str());
    return 1;
  }
  const std::string text = bytes.str();

  std::string ext = source.extension().string();
  for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == ".json") {
    try {
      const auto parsed = nlohmann::json::parse(text);
      (void)parsed;
    } catch (const nlohmann::json::parse_error& e) {
      std::fprintf(stderr, "error: %s: invalid JSON: %s\n", source.string().c_str(), e.what());
      return 1;
    }
  }

  std::error_code ec;
  fs::create_directories(destination.parent_path(), ec);
  const fs::path tmp = destination.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::fprintf(stderr, "error: cannot write %s\n", tmp.string().c_str());
      return 1;
    }
  }
  fs::rename(tmp, destination, ec);
  if (ec) {
    std::fprintf(stderr, "error: cannot write %s: %s\n", destination.string().c_str(),
                 ec.message().c_str());
    return 1;
  }
  return 0;
}
