/*
 * Picks the address for a platform mode and hands it to the platform only after checking it. The
 * three store getters share ByStore and differ just in the pair of settings they pass. Open relies
 * on IsConfigured, so a getter's result is checked again like any other text.
 */
#include "services/URL.h"

#include "BuildSettings.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "services/SettingForms.h"

namespace {
// In a browser the store is the one of the device it runs on; a computer's
// browser has none and gets the maker's page.
std::string ByStore(PlatformMode mode, const char* appStore, const char* googlePlay) {
    if (mode == PlatformMode::Web) {
        switch (engine::Platform::BrowserSystemOfPage()) {
            case engine::BrowserSystem::iOS: return appStore;
            case engine::BrowserSystem::Android: return googlePlay;
            case engine::BrowserSystem::Other: return settings::MakerPageUrl;
        }
    }
    return mode == PlatformMode::iOS ? appStore : googlePlay;
}
}  // namespace

std::string URL::GetStoreURL(PlatformMode mode) { return ByStore(mode, settings::StoreUrlIos, settings::StoreUrlAndroid); }

std::string URL::OtherAppURL(PlatformMode mode) {
    return ByStore(mode, settings::OtherAppUrlIos, settings::OtherAppUrlAndroid);
}

std::string URL::BannerAppURL(PlatformMode mode) {
    return ByStore(mode, settings::BannerAppUrlIos, settings::BannerAppUrlAndroid);
}

std::string URL::PrivacyPolicyURL() { return settings::PrivacyPolicyUrl; }
std::string URL::GetTwitterURL() { return settings::SocialPageUrl; }

bool URL::IsConfigured(const std::string& address) {
    // Holds each setting the getters can return, including the maker's page from ByStore; an
    // address setting left out here would be refused by Open.
    const char* configured[] = {settings::StoreUrlIos,        settings::StoreUrlAndroid,     settings::OtherAppUrlIos,
                                settings::OtherAppUrlAndroid, settings::BannerAppUrlIos,     settings::BannerAppUrlAndroid,
                                settings::PrivacyPolicyUrl,   settings::SocialPageUrl,       settings::MakerPageUrl};
    if (!settingforms::IsHttpsAddress(address)) return false;
    // The match is exact: a configured address with an extra "/" or query at its end is refused.
    for (const char* c : configured)
        if (address == c) return true;
    return false;
}

// False can also come from the platform itself; only a refusal here writes the log line.
bool URL::Open(const std::string& address) {
    if (!IsConfigured(address)) {
        engine::Log("Tester link not opened: the address is not a configured https address");
        return false;
    }
    return engine::Platform::OpenAddress(address);
}
