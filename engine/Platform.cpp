/*
 * Answers the game's questions about the system it runs on (language, browser system, data
 * directory) and carries out its requests to it, such as opening an address or showing an error
 * box. The state is a handful of file-level variables: an override, once set, is returned before
 * the system is asked. The headless flag keeps error boxes and addresses from reaching the
 * desktop. The organisation and application names have to be set before the data directory is
 * asked for, since SDL builds the path from them.
 */
#include "engine/Platform.h"

#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>

#include "engine/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace engine {
namespace {
// An empty optional means the system is asked.
std::optional<std::string> languageOverride;
std::optional<std::string> dataDirOverride;
std::string organisationName;
std::string applicationName = "Game";
std::vector<std::string> opened;
bool isHeadless = false;
std::optional<BrowserSystem> browserSystemOverride;
}  // namespace

BrowserSystem Platform::BrowserSystemOfPage() {
    if (browserSystemOverride) return *browserSystemOverride;
#if defined(__EMSCRIPTEN__)
    // The page sets Module.browserSystem from the user agent (web/platform.js).
    const int system = EM_ASM_INT({
        var s = Module['browserSystem'];
        return s === 'Android' ? 1 : s === 'iOS' ? 2 : 0;
    });
    // These numbers are the ones the script above returns, so change both together; a page that
    // set nothing gives 0 and so Other.
    return system == 1 ? BrowserSystem::Android : system == 2 ? BrowserSystem::iOS : BrowserSystem::Other;
#else
    return BrowserSystem::Other;
#endif
}

void Platform::OverrideBrowserSystem(std::optional<BrowserSystem> system) { browserSystemOverride = system; }

std::string Platform::LanguageName(const std::string& code) {
    static const std::map<std::string, std::string> names = {
        {"af", "Afrikaans"}, {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
        {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
        {"da", "Danish"},    {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
        {"fo", "Faroese"},   {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
        {"el", "Greek"},     {"he", "Hebrew"},     {"hu", "Hungarian"},  {"is", "Icelandic"},
        {"id", "Indonesian"},{"it", "Italian"},    {"ja", "Japanese"},   {"ko", "Korean"},
        {"lv", "Latvian"},   {"lt", "Lithuanian"}, {"nb", "Norwegian"},  {"no", "Norwegian"},
        {"pl", "Polish"},    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},
        {"sh", "SerboCroatian"}, {"hr", "SerboCroatian"}, {"sr", "SerboCroatian"},
        {"sk", "Slovak"},    {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},
        {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
        {"hi", "Hindi"}};
    // The language subtag alone: "pt_BR", "zh-Hant", "en_US.UTF-8" name their
    // language before the first separator ("fil" is not "fi").
    std::string lower;
    // "pt_BR" stops at the underscore and looks up "pt", giving "Portuguese". The cast to unsigned
    // char is needed because tolower is undefined for negative values, which bytes above 127 can
    // be.
    for (char c : code) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    auto it = names.find(lower);
    // An empty code, or one not in the table, ends here as "Unknown".
    return it == names.end() ? "Unknown" : it->second;
}

std::string Platform::SystemLanguage() {
    if (languageOverride) return *languageOverride;
    std::string result = "Unknown";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // Only the first locale counts, as SDL lists them in order of preference. The name is
        // copied into a string before the list is freed.
        if (locales[0].language) result = LanguageName(locales[0].language);
        SDL_free(locales);
    }
    return result;
}

void Platform::OverrideLanguage(const std::string& name) {
    // The name is returned as given, without passing through LanguageName, so it has to be a table
    // name such as "Japanese", not "ja". An empty one goes back to the system's language.
    if (name.empty()) languageOverride.reset();
    else languageOverride = name;
}

void Platform::SetAppIdentity(const std::string& organisation, const std::string& application) {
    organisationName = organisation;
    applicationName = application.empty() ? "Game" : application;
}

std::string Platform::DataDirectory() {
    if (dataDirOverride) return *dataDirOverride;
    std::string dir;
    // SDL's path ends with a separator, as do the fallback and the override, so a file name can be
    // appended directly. SDL allocated the string, hence the copy and SDL_free.
    if (char* pref = SDL_GetPrefPath(organisationName.c_str(), applicationName.c_str())) {
        dir = pref;
        SDL_free(pref);
    } else {
        Log(std::string("no user data directory, using the working directory: ") + SDL_GetError());
        dir = "./";
    }
    return dir;
}

void Platform::OverrideDataDirectory(const std::string& dir) {
    if (dir.empty()) {
        dataDirOverride.reset();
        return;
    }
    std::string d = dir;
    if (d.back() != '/') d += '/';
    std::error_code ec;
    // Creates missing parents too; with ec a failure does not throw.
    std::filesystem::create_directories(d, ec);
    dataDirOverride = d;
}

void Platform::FilesWritten() {
#if defined(__EMSCRIPTEN__)
    // The page's script writes the data directory back to IndexedDB (once for
    // every ask of a frame); node's files are the machine's own.
    EM_ASM({
        if (Module.escapePersist) Module.escapePersist();
    });
#endif
}

void Platform::ShowError(const std::string& title, const std::string& line, SDL_Window* window) {
    // A message box waits for someone to close it, which would hang a run with nobody watching.
    if (headless()) return;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), line.c_str(), window) != 0)
        Log(std::string("cannot show the error box: ") + SDL_GetError());
}

bool Platform::OpenAddress(const std::string& url) {
    // Recorded before any attempt, so the list holds what was asked for, whether or not it opened.
    opened.push_back(url);
    if (isHeadless) {
        // Only the host: the addresses are settings of the build, never logged in full.
        const size_t scheme = url.find("://");
        // Starts past the "://": with the colon at index 5 the search begins at 8, and so finds
        // the slash that ends the host, not one of the scheme's.
        const size_t path = scheme == std::string::npos ? std::string::npos : url.find('/', scheme + 3);
        Log("open address (headless, not opened): " + url.substr(0, path) + (path == std::string::npos ? "" : "/…"));
        // Reported as success, so the caller carries on as it would after a real opening.
        return true;
    }
#if defined(__EMSCRIPTEN__)
    // A new tab, which gets no handle on the game's page. The tap that asked
    // for it was a moment ago, so the browser still counts it as the user's.
    EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, url.c_str());
    return true;
#endif
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log(std::string("cannot open address: ") + SDL_GetError());
        return false;
    }
    return true;
}

const std::vector<std::string>& Platform::OpenedAddresses() { return opened; }
void Platform::SetHeadless(bool h) { isHeadless = h; }
bool Platform::headless() { return isHeadless; }

}  // namespace engine
