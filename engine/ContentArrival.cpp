#include "engine/ContentArrival.h"

#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/Resources.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
// The page's share of its later packages downloaded (web/page.js); 1 when
// it has none to give.
EM_JS(double, escape_later_progress, (), {
    return (typeof Module.laterProgress === 'function') ? Module.laterProgress() : 1;
});
#endif

namespace engine {

namespace {

std::unique_ptr<ContentArrival::Source> source;
int waiting = 0;

// Files listed as coming later, there once they are in the content directory.
class ListedFiles : public ContentArrival::Source {
public:
    explicit ListedFiles(std::set<std::string> files) : coming_(std::move(files)) {}
    bool Arrived(const std::string& file) override {
        auto it = coming_.find(file);
        if (it == coming_.end()) return true;
        std::error_code ec;
        if (!std::filesystem::is_regular_file(Resources::FullPath(file), ec)) return false;
        coming_.erase(it);
        return true;
    }
    double Progress() override {
#if defined(__EMSCRIPTEN__)
        return escape_later_progress();
#else
        return 1;
#endif
    }

private:
    std::set<std::string> coming_;
};

std::string FileOf(const std::string& resourcePath) {
    if (resourcePath.rfind("Sounds/", 0) == 0) return resourcePath + ".ogg";
    return resourcePath + ".json";
}

}  // namespace

void ContentArrival::SetSource(std::unique_ptr<Source> s) { source = std::move(s); }

void ContentArrival::UseContentDirectory() {
    source.reset();
    const std::string path = Resources::FullPath(kListFile);
    std::ifstream in(path);
    if (!in) return;  // everything is here
    const nlohmann::json list = nlohmann::json::parse(in, nullptr, false);
    std::set<std::string> files;
    bool wellFormed = list.is_object() && list.contains("files") && list["files"].is_array();
    if (wellFormed) {
        for (const auto& f : list["files"]) {
            if (!f.is_string()) wellFormed = false;
            else files.insert(f.get<std::string>());
        }
    }
    // Waiting for what a broken list names could wait for ever; the files
    // that are missing then are missing as on the desktop.
    if (!wellFormed || files.empty()) {
        Log(std::string(kListFile) + " lists no files as an array of strings: nothing is waited for");
        return;
    }
    Log(std::to_string(files.size()) + " content files come later, while the game runs");
    source = std::make_unique<ListedFiles>(std::move(files));
}

bool ContentArrival::Arrived(const std::vector<std::string>& resourcePaths) {
    if (!source) return true;
    for (const auto& path : resourcePaths)
        if (!source->Arrived(FileOf(path))) return false;
    return true;
}

double ContentArrival::Progress() {
    if (!source) return 1;
    const double p = source->Progress();
    return p < 0 ? 0 : p > 1 ? 1 : p;
}

ContentArrival::Waiting::Waiting() { ++waiting; }
ContentArrival::Waiting::~Waiting() { --waiting; }
bool ContentArrival::AnyoneWaiting() { return waiting > 0; }

}  // namespace engine
