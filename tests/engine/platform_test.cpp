// What the engine asks of the device: the system language by its English
// name, the command line's language winning over it, and the user's data
// directory named after the program that asks.
#include "engine/Platform.h"
#include "tests/TempDir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::Platform;

// Sets (or, with nullopt, unsets) an environment variable until the end of the
// scope.
class EnvVar {
public:
    EnvVar(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = getenv(name)) saved_ = old;
        if (value) setenv(name, value->c_str(), 1);
        else unsetenv(name);
    }
    ~EnvVar() {
        if (saved_) setenv(name_, saved_->c_str(), 1);
        else unsetenv(name_);
    }
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    const char* name_;
    std::optional<std::string> saved_;
};

TEST(PlatformLanguage, LocaleCodesGiveTheLanguagesEnglishName) {
    const std::pair<const char*, const char*> cases[] = {
        {"ja", "Japanese"},        {"ja_JP", "Japanese"},      {"JA-jp", "Japanese"},
        {"en", "English"},         {"en_US.UTF-8", "English"}, {"fr_CA", "French"},
        {"pt_BR", "Portuguese"},   {"zh-Hant", "Chinese"},     {"nb_NO", "Norwegian"},
        {"de@euro", "German"},     {"es_MX", "Spanish"},       {"fil", "Unknown"},  {"jav", "Unknown"},
        {"C", "Unknown"},          {"", "Unknown"},
    };
    for (const auto& [code, name] : cases) EXPECT_EQ(Platform::LanguageName(code), name) << '"' << code << '"';
}

TEST(PlatformLanguage, TheDevicesLocaleUnlessTheCommandLineNamesOne) {
    const EnvVar language("LANGUAGE", std::nullopt), all("LC_ALL", std::nullopt),
        messages("LC_MESSAGES", std::nullopt), lang("LANG", "ja_JP.UTF-8");
    Platform::OverrideLanguage("");
    EXPECT_EQ(Platform::SystemLanguage(), "Japanese");

    Platform::OverrideLanguage("English");
    EXPECT_EQ(Platform::SystemLanguage(), "English");
    Platform::OverrideLanguage("Klingon");  // taken as given: an unknown name is the overseas mode
    EXPECT_EQ(Platform::SystemLanguage(), "Klingon");

    Platform::OverrideLanguage("");
    EXPECT_EQ(Platform::SystemLanguage(), "Japanese");
}

TEST(PlatformDataDirectory, IsNamedAfterTheProgramUnlessOverridden) {
    const testdir::TempDir scratch("escape-prefpath");
    const fs::path home = scratch.path();
    const EnvVar xdg("XDG_DATA_HOME", home.string());
    Platform::OverrideDataDirectory("");

    Platform::SetAppIdentity("SomeStudio", "SomeGame");
    const std::string dir = Platform::DataDirectory();
    EXPECT_EQ(fs::path(dir), home / "SomeStudio" / "SomeGame" / "");
    EXPECT_TRUE(fs::is_directory(dir));

    const fs::path elsewhere = home / "elsewhere";
    Platform::OverrideDataDirectory(elsewhere.string());
    EXPECT_EQ(fs::path(Platform::DataDirectory()), elsewhere / "");
    EXPECT_TRUE(fs::is_directory(elsewhere));

    Platform::OverrideDataDirectory("");
    Platform::SetAppIdentity("", "Game");
}

}  // namespace
