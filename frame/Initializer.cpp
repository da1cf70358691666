#include "frame/Initializer.h"

#include "BuildSettings.h"
#include "engine/Platform.h"
#include "engine/World.h"
#include "engine/services/PushNotifications.h"
#include "frame/Sound.h"
#include "services/AdController.h"
#include "services/VideoScript.h"

ENGINE_REGISTER_COMPONENT(Initializer);

bool Initializer::isInitialized = false;
std::string Initializer::language;

PlatformMode Initializer::platformMode() {
#if defined(ESCAPE_PLATFORM_MODE_iOS)
    return PlatformMode::iOS;
#elif defined(ESCAPE_PLATFORM_MODE_Android)
    return PlatformMode::Android;
#elif defined(ESCAPE_PLATFORM_MODE_Auto)
    return PlatformMode::Auto;
#else
    return PlatformMode::Editor;
#endif
}

void Initializer::HandleNotificationOpened(const std::string&) {}

void Initializer::OnEnable() {
    if (ran_) return;  // only when the node first becomes active
    ran_ = true;
    if (isInitialized) return;
    engine::World* world = engine::World::Current();
    world->clock().SetTimeScale(1);
    language = engine::Platform::SystemLanguage();

    engine::PushNotifications::Start(settings::PushAppId, &Initializer::HandleNotificationOpened);
    engine::PushNotifications::SetInFocusDisplaying(engine::PushNotifications::InFocusDisplay::Notification);
    engine::PushNotifications::EndInit();
    isInitialized = true;

    // Service nodes that live as long as the process.
    engine::Node* adController = world->CreateNode("AdController");
    adController->AddComponent<AdController>();
    world->KeepAcrossScenes(adController);
    engine::Node* videoScript = world->CreateNode("VideoScript");
    videoScript->AddComponent<VideoScript>();
    world->KeepAcrossScenes(videoScript);
    // A broken fade template must not cost the rest of the start-up (the sound
    // switch above all); screens then change without a fade.
    engine::World::Guard("fade layer", [&] { world->KeepAcrossScenes(world->Instantiate("Prefabs/BlackOut")); });
    Sound::Initialize();
    world->Destroy(&node());
}
