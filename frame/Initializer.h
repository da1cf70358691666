#pragma once
// The once-per-process start-up: fixes the language, starts the push service,
// creates the persistent service nodes and the fade layer, starts the sound.
#include <string>

#include "engine/Registry.h"
#include "frame/LayoutController.h"

// Web: a browser build, whose store is the one of the device the browser runs on.
enum class PlatformMode { Auto = 0, Editor = 1, Android = 2, iOS = 3, Web = 4 };

class Initializer : public engine::Component {
    ENGINE_COMPONENT(Initializer)
public:
    static bool isInitialized;
    static std::string language;
    static PlatformMode platformMode();

    void OnEnable() override;
    static void HandleNotificationOpened(const std::string& result);
    // Japanese mode: the device language is exactly "Japanese".
    static bool IsJapanese() { return language == "Japanese"; }

private:
    bool ran_ = false;
};
