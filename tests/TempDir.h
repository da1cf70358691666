#pragma once
// The one way the tests make a scratch directory: a new empty directory of
// its own (mkdtemp, so never one a killed earlier run left behind), removed
// with everything in it when the TempDir goes.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace testdir {

class TempDir {
public:
    // "<under>/<stem>-XXXXXX"; `under` is the system's temporary folder unless given.
    explicit TempDir(const std::string& stem = "escape-test", std::filesystem::path under = {}) {
        if (under.empty()) under = std::filesystem::temp_directory_path();
        std::string pattern = (under / (stem + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary directory " + pattern);
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A path inside it, as text.
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace testdir
