#pragma once
// The web and store addresses the title and clear screens open, all settings
// of the build. Store pages come in an App Store variant (iOS) and a Google
// Play variant (every other platform mode); in a browser (Web) the device the
// browser runs on picks, and a computer gets the maker's page.
#include <string>

#include "frame/Initializer.h"

class URL {
public:
    static std::string GetStoreURL(PlatformMode mode = Initializer::platformMode());
    static std::string OtherAppURL(PlatformMode mode = Initializer::platformMode());
    static std::string BannerAppURL(PlatformMode mode = Initializer::platformMode());
    static std::string PrivacyPolicyURL();
    static std::string GetTwitterURL();

    // Opens the address in the system browser or store, but only an https
    // address that is one of the settings above; anything else is logged and
    // refused. Returns whether it was handed to the platform.
    static bool Open(const std::string& address);
    static bool IsConfigured(const std::string& address);
};
