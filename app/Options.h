#pragma once
#include <string>

#include "engine/Application.h"

// Reads the command line; on a bad option prints why and sets exitCode.
struct ParsedOptions {
    engine::AppOptions app;
    bool showHelp = false;
    int exitCode = -1;  // -1: go on
};
ParsedOptions ParseOptions(int argc, char** argv);
extern const char* kUsage;
