// The notice line that tells the player when progress is not being saved.
#include "frame/SaveNoticeController.h"

#include <sqlite3.h>

#include <functional>

#include "FrameFixture.h"
#include "engine/store/KeyValueStore.h"
#include "frame/Initializer.h"
#include "frame/NodeParts.h"
#include "tests/TempDir.h"
#include "tests/engine/FailingDisk.h"

namespace frametest {
namespace {

using SaveNoticeTest = FrameTest;
using engine::KeyValueStore;

void AddTable(const std::string& path) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE notes(text TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// The notice names the case, in either language, from the moment it holds;
// a failed write's notice goes once a write goes through again.
TEST_F(SaveNoticeTest, SaysWhyProgressIsNotSavedAndNothingWhileItIs) {
    const testdir::TempDir dir("escape-notice-save");
    const std::string path = dir / "save.db";
    auto makeSave = [&] {
        KeyValueStore& store = engine::SaveStore();
        store.Close();
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(path + suffix);
        ASSERT_TRUE(store.Open(path));
        store.Set("GameStart", 1);
        store.Close();
    };
    const struct {
        const char* name;
        std::function<void(FailingDisk&)> open;
        const char* shown;
    } cases[] = {
        {"a save that writes", [&](FailingDisk&) { engine::SaveStore().Open(path); }, nullptr},
        {"a disk full", [&](FailingDisk& disk) {
             engine::SaveStore().Open(path);
             disk.full = true;
             engine::SaveStore().Set("Item1", 3);
         }, "Failing"},
        {"a read-only place", [&](FailingDisk& disk) {
             disk.readOnly = true;
             engine::SaveStore().Open(path);
         }, "ReadOnly"},
        {"a newer version's save", [&](FailingDisk&) {
             AddTable(path);
             engine::SaveStore().Open(path);
         }, "NewerVersion"},
        {"another copy owns the save", [&](FailingDisk&) {
             engine::SaveStore().Open(path, KeyValueStore::Access::Guest);
         }, "HeldElsewhere"},
    };
    for (const char* language : {"Japanese", "English"}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", " + language);
            makeSave();
            if (HasFatalFailure()) return;
            RestartProcess();
            Initializer::language = language;
            {
                FailingDisk disk;
                c.open(disk);
                EXPECT_EQ(engine::SaveStore().Get("GameStart"), 1);  // the progress shows in every case
                engine::Node* notice = world().Instantiate("Prefabs/SaveNotice");
                ASSERT_NE(notice, nullptr);
                Steps(2);
                for (engine::Node* child : notice->children()) {
                    const bool wanted = c.shown && child->name() == c.shown;
                    EXPECT_EQ(child->activeInHierarchy(), wanted) << child->name();
                    if (!wanted) continue;
                    const std::string text = TextOf(child->FindChild("Text"))->text;
                    EXPECT_FALSE(text.empty());
                    const bool ascii = std::all_of(text.begin(), text.end(), [](char ch) { return (ch & 0x80) == 0; });
                    EXPECT_EQ(ascii, std::string(language) == "English") << text;
                }
                if (disk.full) {
                    disk.full = false;
                    engine::SaveStore().Set("Item1", 4);
                    Steps(1);
                    EXPECT_FALSE(notice->FindChild("Failing")->activeSelf()) << "still shown once saving again";
                }
                engine::SaveStore().Close();  // while the disk it opened on lives
            }
        }
    }
    engine::SaveStore().Open(dir / "other.db");  // the fixture closes it again
}

// A save that could not be read was kept aside for a fresh game: the player is
// told so for a few seconds after the start.
TEST_F(SaveNoticeTest, ASaveKeptAsideIsToldForAWhile) {
    const testdir::TempDir dir("escape-notice-save");
    const std::string path = dir / "save.db";
    std::ofstream(path) << "not a save at all";
    engine::SaveStore().Close();
    ASSERT_TRUE(engine::SaveStore().Open(path));
    const std::string aside = engine::SaveStore().QuarantinedPath();
    ASSERT_FALSE(aside.empty());
    engine::Node* notice = world().Instantiate("Prefabs/SaveNotice");
    Steps(1);
    EXPECT_TRUE(notice->FindChild("SetAside")->activeSelf());
    Seconds(SaveNoticeController::kSetAsideSeconds);
    EXPECT_FALSE(notice->FindChild("SetAside")->activeSelf());
    engine::SaveStore().Open(dir / "other.db");  // the fixture closes it again
}

}  // namespace
}  // namespace frametest
