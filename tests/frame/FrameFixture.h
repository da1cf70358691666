#pragma once
// Shared set-up of the runtime frame's tests: a fresh world, the cooked
// content, the silent audio back end, a save store of its own, and the frame's
// process-wide state put back to how a new process starts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/View.h"
#include "engine/World.h"
#include "engine/store/KeyValueStore.h"
#include "frame/BlackOutController.h"
#include "frame/Initializer.h"
#include "frame/ObjectController.h"
#include "frame/Sound.h"
#include "frame/Texts.h"
#include "frame/UserData.h"
#include "tests/TempDir.h"

namespace frametest {

namespace fs = std::filesystem;

// Puts every static of the frame back to its start-of-process value.
inline void ResetFrameState() {
    UserData::nowRoomNumber = 0;
    UserData::selectedItem = 0;
    UserData::isDetail = false;
    UserData::showPopup = false;
    UserData::isAnimation = false;
    UserData::tableNumber = 0;
    UserData::hangarNumber = 0;
    BlackOutController::isBlackOuting = false;
    BlackOutController::GO = {};
    BlackOutController::SR = {};
    BlackOutController::blackOutController = {};
    Sound::isInitialized = false;
    Sound::BGM.clear();
    Sound::SE.clear();
    Sound::parent = {};
    Initializer::isInitialized = false;
    Initializer::language.clear();
    Texts::Reset();
    ObjectController::HideDictionary();
}

// A copy of the cooked content (directories real, files linked) to which a
// test adds or replaces files; current for as long as it lives.
class TempContent {
public:
    TempContent() : dir_("escape-frame-content"), root_(dir_.path()) {
        const fs::path cooked = ESCAPE_TEST_CONTENT;
        for (const auto& entry : fs::recursive_directory_iterator(cooked)) {
            const fs::path target = root_ / fs::relative(entry.path(), cooked);
            if (entry.is_directory())
                fs::create_directories(target);
            else
                fs::create_symlink(fs::absolute(entry.path()), target);
        }
        engine::Resources::SetContentDir(root_.string());
    }
    ~TempContent() { engine::Resources::SetContentDir(ESCAPE_TEST_CONTENT); }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    // Writes `text` at the resource path (".json" is added), replacing any file.
    void WriteJson(const std::string& resourcePath, const std::string& text) {
        const fs::path file = root_ / (resourcePath + ".json");
        fs::create_directories(file.parent_path());
        fs::remove(file);
        std::ofstream(file) << text;
        engine::Resources::ClearCache();
        Texts::Reset();
    }
    void Remove(const std::string& relativeFile) {
        fs::remove(root_ / relativeFile);
        engine::Resources::ClearCache();
    }

private:
    testdir::TempDir dir_;
    fs::path root_;
};

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SetLogToStderr(false);
        engine::ClearLogHistory();
        engine::Resources::SetContentDir(ESCAPE_TEST_CONTENT);
        engine::Audio::Open(true);
        storeDir_ = std::make_unique<testdir::TempDir>("escape-frame-save");
        ASSERT_TRUE(engine::SaveStore().Open(*storeDir_ / "save.db"));
        savedScreen_ = {engine::View::Get().screenWidth(), engine::View::Get().screenHeight()};
        ResetFrameState();
        world_ = std::make_unique<engine::World>();
    }

    void TearDown() override {
        world_.reset();
        ResetFrameState();
        engine::View::Get().SetScreenSize(savedScreen_.first, savedScreen_.second);
        engine::SaveStore().DeleteAll();
        engine::SaveStore().Close();
        storeDir_.reset();
        engine::Audio::Close();
        engine::SetLogToStderr(true);
    }

    // A process end and start: the save store stays, everything else is new.
    void RestartProcess() {
        world_.reset();
        ResetFrameState();
        engine::Audio::Open(true);
        world_ = std::make_unique<engine::World>();
    }

    engine::World& world() { return *world_; }
    uint64_t frame() { return world_->clock().frame(); }
    double now() { return world_->clock().time(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world_->Step(1.0 / 60);
    }
    // Runs frames until game time has advanced by at least `seconds`.
    void Seconds(double seconds) {
        const double end = now() + seconds - 1e-9;
        while (now() < end) Steps(1);
    }

    // A press and release at the canvas point, dispatched in the next frame.
    void QueueTap(engine::Vec2 at) {
        world_->input().Queue(engine::PointerAction::Down, at);
        world_->input().Queue(engine::PointerAction::Up, at);
    }
    void TapAndStep(engine::Vec2 at) {
        QueueTap(at);
        Steps(1);
    }

    engine::Node* Build(const std::string& layoutJson, engine::Node* parent = nullptr) {
        return world_->Build(nlohmann::json::parse(layoutJson), parent, "test layout");
    }

    // The fade layer as the start-up creates it.
    engine::Node* MakeFadeLayer() {
        engine::Node* layer = world_->Instantiate("Prefabs/BlackOut");
        world_->KeepAcrossScenes(layer);
        return layer;
    }

    static size_t CountLog(const std::string& line) {
        const auto& history = engine::LogHistory();
        return static_cast<size_t>(std::count(history.begin(), history.end(), line));
    }
    static bool Logged(const std::string& line) { return CountLog(line) > 0; }

private:
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<testdir::TempDir> storeDir_;
    std::pair<int, int> savedScreen_;
};

}  // namespace frametest
