#pragma once
// Shared ground of the engine tests: a fresh World per test, the log kept in
// memory, a probe component that records its lifecycle, a tap handler, and a
// throw-away content directory. Global state a test touches (content
// directory, view settings, log output) is put back when it ends.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/View.h"
#include "engine/World.h"
#include "tests/TempDir.h"

namespace enginetest {

using Events = std::vector<std::string>;

// Records "<step> <node>" for every lifecycle step into a shared list, and
// runs optional hooks, so a test can watch (and act inside) any step.
class LifecycleProbe : public engine::Component {
    ENGINE_COMPONENT(LifecycleProbe)
public:
    static Events& Log() {
        static Events log;
        return log;
    }
    std::function<void()> onAwake, onEnable, onUpdate, onDisable, onDestroy;
    int updates = 0;

    void Awake() override { Record("Awake", onAwake); }
    void OnEnable() override { Record("Enable", onEnable); }
    void Update() override {
        ++updates;
        Record("Update", onUpdate);
    }
    void OnDisable() override { Record("Disable", onDisable); }
    void OnDestroy() override { Record("Destroy", onDestroy); }

private:
    void Record(const char* step, const std::function<void()>& hook) {
        Log().push_back(std::string(step) + " " + node().name());
        if (hook) hook();
    }
};

// Takes the pointer events of the kinds it is given and runs `action` for each.
class TapHandler : public engine::Component {
    ENGINE_COMPONENT(TapHandler)
public:
    explicit TapHandler(std::set<engine::PointerEvent> kinds = {engine::PointerEvent::Click}) : kinds_(kinds) {}
    std::function<void(engine::PointerEvent)> action;
    std::vector<engine::PointerEvent> received;

    bool HandlesPointer(engine::PointerEvent e) const override { return kinds_.count(e) > 0; }
    void OnPointer(engine::PointerEvent e, const engine::PointerData&) override {
        received.push_back(e);
        if (action) action(e);
    }

private:
    std::set<engine::PointerEvent> kinds_;
};

// A content directory of its own, removed again at the end of the test.
class TempContent {
public:
    TempContent() : dir_("escape-engine") {}

    void Write(const std::string& relative, const std::string& bytes) const {
        const auto file = dir_.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    std::string dir() const { return dir_.path().string(); }

private:
    testdir::TempDir dir_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetLogToStderr(false);
        engine::ClearLogHistory();
        LifecycleProbe::Log().clear();
        savedContentDir_ = engine::Resources::ContentDir();
        savedView_ = engine::View::Get();
        world_ = std::make_unique<engine::World>();
    }
    void TearDown() override {
        // Hooks may capture locals of the finished test body: the teardown of
        // the world must not call them.
        for (engine::Node* root : world_->roots()) ClearHooks(root);
        world_.reset();
        LifecycleProbe::Log().clear();
        engine::View::Get() = savedView_;
        if (engine::Resources::ContentDir() != savedContentDir_) engine::Resources::SetContentDir(savedContentDir_);
        engine::SetLogToStderr(true);
    }

    engine::World& world() { return *world_; }
    engine::Node* Create(const std::string& name, engine::Node* parent = nullptr) {
        return world_->CreateNode(name, parent);
    }
    void Steps(int frames, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) world_->Step(dt);
    }
    // Points the resource loader at `content` until the test ends.
    void UseContent(const TempContent& content) { engine::Resources::SetContentDir(content.dir()); }
    static bool Logged(const std::string& part) {
        const auto& log = engine::LogHistory();
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

private:
    static void ClearHooks(engine::Node* node) {
        for (auto& c : node->components())
            if (auto* p = dynamic_cast<LifecycleProbe*>(c.get()))
                p->onAwake = p->onEnable = p->onUpdate = p->onDisable = p->onDestroy = nullptr;
        for (engine::Node* child : node->children()) ClearHooks(child);
    }

    std::unique_ptr<engine::World> world_;
    std::string savedContentDir_;
    engine::View savedView_;
};

}  // namespace enginetest
