// The story scene's opening and ending pages, the synopsis and the tutorial
// popups.
#include "engine/Tween.h"
#include "screens/MangaSceneManager.h"
#include "screens/SynopsisController.h"
#include "screens/Tutorial1Controller.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

// Plays the story pages, the synopsis popup and the two-page tutorial popup through taps and
// stepped time, then checks which nodes can be found, where the page strip stands and which flags
// are set. The story tests start the ad controller in their set-up and then enter the scene; the
// tutorial tests enter no scene and put the popup under a bare parent node. Both need the same
// order: open, wait out the blind time, tap, and leave some frames before the next tap that is
// meant to count.
class StoryTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        StartAdController();
    }
    MangaSceneManager* Manga() { return Find("CanvasManga")->GetComponent<MangaSceneManager>(); }
    // A page button tap, then time for the page to slide in.
    void Turn(const std::string& button) {
        Tap(button);
        // Callers compare the strip's exact x next, so the slide has to be over by then; a shorter
        // wait could read a place between two pages.
        Seconds(0.6);
    }
};

TEST_F(StoryTest, OpeningHasSixPagesAndEndingFiveEachLeadingOn) {
    struct Case {
        bool cleared;
        const char* strip;
        const char* hidden;
        int lastPage;
        const char* next;
    };
    // lastPage is the clickCount on the final page, counted from 0: 5 stands for six opening
    // pages, 4 for five ending pages.
    const Case cases[] = {{false, "Opening", "Ending", 5, "GameScene"}, {true, "Ending", "Opening", 4, "ClearScene"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.strip);
        // The flag decides which strip the scene shows, so it is written before the scene is
        // entered.
        UserData::SetFlag("GameClear", c.cleared);
        Enter("MangaScene");
        Seconds(0.4);  // the page buttons' blind time after they appear
        EXPECT_TRUE(Find(c.strip));
        EXPECT_FALSE(Find(c.hidden));
        EXPECT_FALSE(Find("ButtonReturn")) << "hidden on the first page";
        for (int page = 1; page <= c.lastPage; ++page) {
            Turn("ButtonNext");
            EXPECT_EQ(Manga()->clickCount, page);
            // The strip moves 1000 units left per page: after the third tap it stands at -3000,
            // and on the opening's last page at -5000.
            EXPECT_FLOAT_EQ(Find(c.strip)->localPosition.x, -1000.0f * page);
            EXPECT_TRUE(Find("ButtonReturn"));
        }
        EXPECT_EQ(world().sceneName(), "MangaScene");
        // One tap beyond the last page changes the scene instead of sliding, hence the wait for
        // the fade. The check just before proves that reaching the last page did not already
        // leave.
        Tap("ButtonNext");
        UntilFadeEnds();
        EXPECT_EQ(world().sceneName(), c.next);
    }
}

TEST_F(StoryTest, ReturnGoesBackAPageAndOnTheFirstPageOnlySounds) {
    Enter("MangaScene");
    Seconds(0.4);
    // Called on the controller because the button is hidden on the first page and cannot be tapped
    // there.
    Manga()->OnClickButtonReturn();
    EXPECT_TRUE(Playing("pyoko"));
    EXPECT_EQ(Manga()->clickCount, 0);
    // The count alone would miss a slide that starts and ends at the same place, so the running
    // tweens are counted too.
    EXPECT_EQ(world().tweens().Count(), 0u) << "nothing moves";

    Turn("ButtonNext");
    Turn("ButtonNext");
    Turn("ButtonReturn");
    // Two pages forward and one back leave page 1, with the strip at -1000.
    EXPECT_EQ(Manga()->clickCount, 1);
    EXPECT_FLOAT_EQ(Find("Opening")->localPosition.x, -1000.0f);
    Turn("ButtonReturn");
    EXPECT_EQ(Manga()->clickCount, 0);
    EXPECT_FLOAT_EQ(Find("Opening")->localPosition.x, 0.0f);
    EXPECT_FALSE(Find("ButtonReturn"));
}

TEST_F(StoryTest, PageButtonsTakeQuickSuccessiveTaps) {
    Enter("MangaScene");
    Seconds(0.4);
    Tap("ButtonNext");
    Steps(4);  // past the three-frame lock, well inside the one-second one
    Tap("ButtonNext");
    // Only the count is checked: four frames after the first tap the strip may still be sliding.
    EXPECT_EQ(Manga()->clickCount, 2);
}

TEST_F(StoryTest, EntryPlaysTheStoryMusicAndHidesTheBanners) {
    // All three are shown first, so that finding them hidden afterwards is the work of entering
    // the scene.
    AdController::ShowBottomBanner();
    AdController::ShowTopBanner();
    AdController::ShowCompanyBanner();
    Enter("MangaScene");
    EXPECT_NE(Find("BGM_manga"), nullptr);
    EXPECT_FALSE(AdController::bannerView->IsShown());
    EXPECT_FALSE(AdController::topBannerView->IsShown());
    EXPECT_FALSE(ads::AdServices::Company().IsViewVisible(AdController::adViewId));
}

TEST_F(StoryTest, SynopsisSpeaksTheDeviceLanguage) {
    for (const char* language : {"Japanese", "English"}) {
        SCOPED_TRACE(language);
        const bool japanese = std::string(language) == "Japanese";
        // Set before entering, and the scene is entered anew for each language, so no text from
        // the round before can be read.
        Initializer::language = language;
        Enter("MangaScene");
        Seconds(0.4);
        Tap("ButtonSynopsis");
        Steps(2);
        engine::Node* popup = Find("Popup_Synopsis");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->FindChild("Text")->GetComponent<engine::Text>()->text,
                  japanese ? "海賊たちに勘違いをされ捕まってしまった白ねこ。 \n\n海賊船から無事に脱出したが、そこで出会ったねずみくんと一緒にボートで帰ろうと海を彷徨っていたら・・。"
                           : "A white cat that was misunderstood by the pirates and caught.\n\nThe white cat escaped safely "
                             "from the pirate ship,With Mr.Mouse you met there If I were wandering the sea to go home on a boat.");
        // One picture for every language, its heading a text over it.
        EXPECT_EQ(popup->FindChild("Image")->GetComponent<engine::Image>()->sprite(),
                  engine::Resources::LoadSprite("Images/Popup", "PreviousImage"));
        EXPECT_EQ(popup->FindChild("Image/Label")->GetComponent<engine::Text>()->text,
                  japanese ? "前回のあらすじ" : "The story so far");
        Seconds(0.4);
        Tap("ButtonClose");
        EXPECT_EQ(Find("Popup_Synopsis"), nullptr);
    }
}

// Builds the popup without the play screen, so the fixture sets the showPopup mark itself; the tap
// that finishes the tutorial has to clear it again.
class TutorialTest : public ScreenTest {
protected:
    engine::Node* Open() {
        engine::Node* parent = world().CreateNode("PopupParent");
        engine::Node* popup = world().Instantiate("Prefabs/Popup/Popup_Tutorial1", parent);
        UserData::showPopup = true;  // as the play screen marks it
        return popup;
    }
    // Opens the popup and waits out the blind time of its tap area.
    engine::Node* OpenAndWait() {
        engine::Node* popup = Open();
        Steps(2);
        Seconds(0.4);
        return popup;
    }
};

TEST_F(TutorialTest, FirstTapTurnsThePageSecondFinishesAndCloses) {
    OpenAndWait();
    EXPECT_TRUE(Find("Tutorial1"));
    EXPECT_FALSE(Find("Tutorial2"));
    Tap("TapArea");
    EXPECT_FALSE(Find("Tutorial1"));
    EXPECT_TRUE(Find("Tutorial2"));
    EXPECT_FALSE(UserData::GetFlag("TutorialFinish"));
    // Lets the short lock between taps run out; a tap on the very next frame would not count.
    Steps(4);
    Tap("TapArea");
    EXPECT_TRUE(UserData::GetFlag("TutorialFinish"));
    EXPECT_FALSE(UserData::showPopup);
    EXPECT_EQ(Find("Popup_Tutorial1"), nullptr);
}

// A double tap must not skip the second page unread; taps a few frames apart
// turn the pages as quickly as the player likes.
TEST_F(TutorialTest, ADoubleTapTurnsOnePageOnly) {
    OpenAndWait();
    Tap("TapArea");
    Tap("TapArea");  // the next frame
    EXPECT_TRUE(Find("Tutorial2"));
    EXPECT_FALSE(UserData::GetFlag("TutorialFinish"));
    // The ignored second tap must not block the popup for good: four frames later a tap counts
    // again and finishes.
    Steps(4);
    Tap("TapArea");
    EXPECT_TRUE(UserData::GetFlag("TutorialFinish"));
}

TEST_F(TutorialTest, TapsWhileThePopupIsStillComingUpDoNotCount) {
    engine::Node* popup = Open();
    // Calling the handler directly goes past the tap area, so this checks that the popup itself
    // refuses so early a tap; the one below tests the tap area's own blind time.
    popup->GetComponent<Tutorial1Controller>()->OnClickTutorial();  // in its very first frame
    Steps(2);
    Tap("TapArea");  // within its blind time
    Seconds(0.4);
    EXPECT_TRUE(Find("Tutorial1"));
    Tap("TapArea");
    EXPECT_TRUE(Find("Tutorial2")) << "the first counted tap turns to page two";
    EXPECT_FALSE(UserData::GetFlag("TutorialFinish"));
}

TEST_F(TutorialTest, ANewPopupStartsAtPageOneAgain) {
    OpenAndWait();
    Tap("TapArea");
    Steps(4);
    Tap("TapArea");
    // The first popup was closed by its second tap. Had the page number outlived it, the next
    // single tap would finish and close the new popup instead of showing page two.
    OpenAndWait();
    Tap("TapArea");
    EXPECT_TRUE(Find("Tutorial2"));
    EXPECT_NE(Find("Popup_Tutorial1"), nullptr);
}

}  // namespace
}  // namespace screentest
