#pragma once
// Content that has not arrived yet, as the browser's later packages leave it
// while they download: the files named here are still coming, the rest is in.
#include <set>
#include <string>

#include "engine/ContentArrival.h"

namespace testutil {

struct MissingContent : engine::ContentArrival::Source {
    std::set<std::string>* missing;  // files under the content directory
    double* progress;                // the download's share done; nullptr: none yet
    explicit MissingContent(std::set<std::string>* m, double* p = nullptr) : missing(m), progress(p) {}
    bool Arrived(const std::string& file) override { return !missing->count(file); }
    double Progress() override { return progress ? *progress : 0; }
};

}  // namespace testutil
