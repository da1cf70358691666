// The album's photos on disk and in the save: twelve slots, a replaced or
// deleted photo takes its file with it, the erase removes every file, and
// files nobody names are pruned.
#include "frame/PhotoStore.h"

#include <fstream>

#include "engine/store/KeyValueStore.h"
#include "tests/frame/FrameFixture.h"

namespace {

namespace fs = std::filesystem;
using frametest::FrameTest;

// The photos live beside the test's own save.
class PhotoStoreTest : public FrameTest {
protected:
    void TearDown() override {
        PhotoStore::EraseFiles();
        FrameTest::TearDown();
    }
    // A new photo as the camera makes one: its file first, then its slot.
    int32_t Take(int32_t slot) {
        const int32_t photo = PhotoStore::NewPhoto();
        std::ofstream(PhotoStore::FileOf(photo)) << "png";
        if (slot) PhotoStore::Put(slot, photo);
        return photo;
    }
    static bool OnDisk(int32_t photo) { return fs::exists(PhotoStore::FileOf(photo)); }
};

TEST_F(PhotoStoreTest, TwelvePhotosFillTheAlbumAndAThirteenthReplacesTheChosenOne) {
    for (int32_t i = 1; i <= 12; ++i) {
        ASSERT_EQ(PhotoStore::FreeSlot(), i);
        Take(i);
    }
    EXPECT_EQ(PhotoStore::FreeSlot(), 0);
    EXPECT_EQ(PhotoStore::Count(), 12);

    const int32_t replaced = PhotoStore::PhotoIn(5);
    const int32_t newer = Take(0);
    PhotoStore::Put(5, newer);
    EXPECT_EQ(PhotoStore::PhotoIn(5), newer);
    EXPECT_EQ(newer, 13);  // a new number, never one still on disk
    EXPECT_FALSE(OnDisk(replaced));
    EXPECT_TRUE(OnDisk(newer));
    EXPECT_EQ(PhotoStore::Count(), 12);
    EXPECT_EQ(UserData::GetInt("AlbumPhoto5"), 13);
    // The files sit beside the save that names them.
    const fs::path save(engine::SaveStore().Path());
    EXPECT_EQ(fs::path(PhotoStore::FileOf(newer)).parent_path(), save.parent_path() / (save.stem().string() + "_album"));
}

TEST_F(PhotoStoreTest, DeleteDiscardAndEraseTakeTheFilesWithThem) {
    const int32_t first = Take(1);
    const int32_t second = Take(2);
    PhotoStore::Delete(1);
    EXPECT_EQ(PhotoStore::PhotoIn(1), 0);
    EXPECT_FALSE(OnDisk(first));
    EXPECT_EQ(PhotoStore::FreeSlot(), 1);

    // A replacement given up: its file goes; a photo still in the album stays.
    const int32_t waiting = Take(0);
    PhotoStore::Discard(waiting);
    PhotoStore::Discard(second);
    EXPECT_FALSE(OnDisk(waiting));
    EXPECT_TRUE(OnDisk(second));

    // The title's erase: the save forgets the slots, the files go too.
    UserData::DeleteAll();
    PhotoStore::EraseFiles();
    EXPECT_FALSE(OnDisk(second));
    EXPECT_EQ(PhotoStore::Count(), 0);
    EXPECT_EQ(PhotoStore::NewPhoto(), 1);
}

TEST_F(PhotoStoreTest, FilesNoSlotNamesArePrunedAndABadSlotReadsEmpty) {
    const int32_t kept = Take(3);
    const int32_t orphan = Take(0);  // a crash between writing and naming
    PhotoStore::Prune();
    EXPECT_TRUE(OnDisk(kept));
    EXPECT_FALSE(OnDisk(orphan));

    UserData::SetInt("AlbumPhoto4", -7);  // a damaged save
    EXPECT_EQ(PhotoStore::PhotoIn(4), 0);
    // A named file that is no picture: an empty frame and a log line.
    EXPECT_EQ(PhotoStore::Load(3), nullptr);
    const auto& log = engine::LogHistory();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.find("写真3を読めない") != std::string::npos; }));
    EXPECT_EQ(PhotoStore::Load(4), nullptr);
}

}  // namespace
