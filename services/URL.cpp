/*
 * Picks addresses from the build settings by platform mode and guards the one way out to the
 * browser or store. Open hands an address on only after IsConfigured has matched it against those
 * same settings, so a new address must also join the list there.
 */
#include "services/URL.h"

#include "BuildSettings.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "services/SettingForms.h"

namespace {
std::string ByStore(PlatformMode mode, const char* appStore, const char* googlePlay) {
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
    const char* configured[] = {settings::StoreUrlIos,        settings::StoreUrlAndroid,     settings::OtherAppUrlIos,
                                settings::OtherAppUrlAndroid, settings::BannerAppUrlIos,     settings::BannerAppUrlAndroid,
                                settings::PrivacyPolicyUrl,   settings::SocialPageUrl};
    // The form is checked first, so an empty or malformed setting is refused even though it would
    // equal itself in the list.
    if (!settingforms::IsHttpsAddress(address)) return false;
    for (const char* c : configured)
        if (address == c) return true;
    return false;
}

bool URL::Open(const std::string& address) {
    if (!IsConfigured(address)) {
        engine::Log("Tester link not opened: the address is not a configured https address");
        return false;
    }
    return engine::Platform::OpenAddress(address);
}
