#include "frame/Initializer.h"

#include "BuildSettings.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Registry.h"
#include "engine/World.h"
#include "engine/services/PushNotifications.h"
#include "frame/Sound.h"

ENGINE_REGISTER_COMPONENT(Initializer);

bool Initializer::isInitialized = false;
std::string Initializer::language;

PlatformMode Initializer::platformMode() {
#if defined(ESCAPE_PLATFORM_MODE_iOS)
    return PlatformMode::iOS;
#elif defined(ESCAPE_PLATFORM_MODE_Android)
    return PlatformMode::Android;
#elif defined(ESCAPE_PLATFORM_MODE_Web) || defined(__EMSCRIPTEN__)
    return PlatformMode::Web;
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

    // Service nodes that live as long as the process. Their components live
    // in services/, above this layer, so they are made by their registered
    // names.
    for (const char* service : {"AdController", "VideoScript"}) {
        engine::Node* serviceNode = world->CreateNode(service);
        if (!engine::ComponentRegistry::Create(service, *serviceNode))
            engine::Log(std::string("no component ") + service + " is registered; the game goes on without it");
        world->KeepAcrossScenes(serviceNode);
    }
    // A broken fade template must not cost the rest of the start-up (the sound
    // switch above all); screens then change without a fade.
    engine::World::Guard("fade layer", [&] { world->KeepAcrossScenes(world->Instantiate("Prefabs/BlackOut")); });
    // The line that says when progress is not being saved, over every screen.
    engine::World::Guard("save notice", [&] { world->KeepAcrossScenes(world->Instantiate("Prefabs/SaveNotice")); });
    // The line over the black while a screen change waits for content still downloading.
    engine::World::Guard("loading line", [&] { world->KeepAcrossScenes(world->Instantiate("Prefabs/Loading")); });
    Sound::Initialize();
    world->Destroy(&node());
}
