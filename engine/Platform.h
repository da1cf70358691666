#pragma once
// What the game asks of the device: its language, its data directory, opening
// an address.
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

// The system a browser runs on, as far as its store matters.
enum class BrowserSystem { Other, Android, iOS };

class Platform {
public:
    // The system language as an English name ("Japanese", "English", "French",
    // …; "Unknown" when it cannot be told), from the preferred locales.
    static std::string SystemLanguage();
    // A language given on the command line wins over the device's (an empty
    // name goes back to the device's).
    static void OverrideLanguage(const std::string& name);
    // The language name for a locale's language code ("ja", "ja_JP" ->
    // "Japanese"); "Unknown" for a code it does not know.
    static std::string LanguageName(const std::string& isoCode);

    // Who the program is, for the user's data directory: set by the program
    // before it asks for the directory.
    static void SetAppIdentity(const std::string& organisation, const std::string& application);
    // The user's data directory for this program (created if missing), ending
    // in "/".
    static std::string DataDirectory();
    // Used instead of the platform's directory (an empty one goes back to it).
    static void OverrideDataDirectory(const std::string& dir);

    // Files of the user's data directory changed (a save committed, a photo
    // written): where they live in memory first (the browser), they are
    // written to lasting storage soon after. Elsewhere the files are already
    // on disk and this does nothing.
    static void FilesWritten();

    // Opens the address in the system browser or store. Headless, it is only
    // recorded (and logged), never opened.
    static bool OpenAddress(const std::string& url);
    static const std::vector<std::string>& OpenedAddresses();
    // A plain error box over the window (nullptr: on its own) with one line;
    // returns once the player has closed it. Headless, nothing is shown.
    static void ShowError(const std::string& title, const std::string& line, SDL_Window* window);
    // In a browser build, the system the browser runs on, as the page told
    // it (it reads the user agent before the game starts); Other elsewhere.
    static BrowserSystem BrowserSystemOfPage();
    static void OverrideBrowserSystem(std::optional<BrowserSystem> system);

    static void SetHeadless(bool headless);
    static bool headless();
};

}  // namespace engine
