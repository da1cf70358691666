#pragma once
// The push-notification service. On desktop there is no push channel: the
// service records its set-up and logs its start, with the app identifier
// shortened so that it never appears in full in a log.
#include <functional>
#include <string>

namespace engine {

class PushNotifications {
public:
    // How a notification that arrives while the game is in front is shown.
    enum class InFocusDisplay { None = 0, InAppAlert = 1, Notification = 2 };
    using OpenedHandler = std::function<void(const std::string& payload)>;

    static void Start(const std::string& appId, OpenedHandler onOpened);
    static void SetInFocusDisplaying(InFocusDisplay mode);
    static void EndInit();
    static bool started();
    static InFocusDisplay inFocusDisplaying();
    // "3f6c…1a63": the first and last four characters.
    static std::string Masked(const std::string& secret);
};

}  // namespace engine
