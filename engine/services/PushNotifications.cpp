/*
 * Keeps the push set-up in file-level state shared by the static methods; EndInit marks the
 * service started.
 */
#include "engine/services/PushNotifications.h"

#include "engine/Log.h"

namespace engine {
namespace {
bool isStarted = false;
PushNotifications::InFocusDisplay display = PushNotifications::InFocusDisplay::InAppAlert;
PushNotifications::OpenedHandler handler;
std::string appIdMasked;
}  // namespace

std::string PushNotifications::Masked(const std::string& secret) {
    // Up to eight characters, the first and last four would show the whole text, so it is starred
    // out. Nine characters, as in "123456789", give "1234…6789".
    if (secret.size() <= 8) return std::string(secret.size(), '*');
    return secret.substr(0, 4) + "…" + secret.substr(secret.size() - 4);
}

void PushNotifications::Start(const std::string& appId, OpenedHandler onOpened) {
    handler = std::move(onOpened);
    appIdMasked = Masked(appId);
}

void PushNotifications::SetInFocusDisplaying(InFocusDisplay mode) { display = mode; }

// Call Start first, since the log line uses the shortened identifier stored there.
void PushNotifications::EndInit() {
    isStarted = true;
    Log("push notifications ready for app " + appIdMasked + " (no push channel on this platform)");
}

bool PushNotifications::started() { return isStarted; }
PushNotifications::InFocusDisplay PushNotifications::inFocusDisplaying() { return display; }

}  // namespace engine
