// The hint screen: what its start does, the free first hint of the stage in
// both languages, unlocks by a rewarded video (in either order of the
// service's events), a video left early, a reward with no screen to take it,
// the no-video notice, the visits that lead to an interstitial, and the way
// back to play.
#include <algorithm>
#include <fstream>

#include "hints/NoMovieController.h"
#include "hints/ShowMovieController.h"
#include "tests/hints/HintFixture.h"

namespace hinttest {
namespace {

// Plays the hint screen as a player does: taps on named nodes, steps of frames and an advert
// service driven by hand, with results read from saved flags, sprite names, log lines and the
// analytics file. FromPlay wipes the save and sets the stage, EnterHints opens the screen, and
// AskForVideo followed by FinishVideo runs a rewarded video to its end. The save, the AdController
// members, the device language and the HouseAdBehaviour switches are shared by static access, so a
// test sets what it relies on before entering the screen.
ads::HouseMediationService& Mediation() { return dynamic_cast<ads::HouseMediationService&>(ads::AdServices::Mediation()); }

class HintScreenTest : public HintTest {
protected:
    // The last analytics event written, as its JSON line.
    nlohmann::json LastEvent() const {
        // Reads the file from its start and keeps the last line parsed. With no file or an empty
        // one the result stays a null JSON value, so a check of its fields fails instead of
        // throwing.
        std::ifstream in(dataDir() / "analytics.jsonl");
        nlohmann::json last;
        for (std::string line; std::getline(in, line);) last = nlohmann::json::parse(line);
        return last;
    }
    static HintSettingBase Row(bool japanese, int n) { return HintsIn(japanese ? "Japanese" : "English", n); }
    // True only when the named panel is active and the other three are not, so two panels open at
    // once fail as surely as none. A name outside the four would pass when all are hidden.
    bool Showing(const std::string& panel) {
        for (const char* p : {"HintMenu", "HintFirst", "HintSecond", "Answer"})
            if (Node(p)->activeSelf() != (panel == p)) return false;
        return true;
    }
    // The play screen's music, as it plays when the hint button is pressed.
    void FromPlay(int stage) {
        // The wipe has to come first, since the tutorial flag and the stage flags set next live in
        // the same store.
        engine::SaveStore().DeleteAll();
        UserData::SetFlag("TutorialFinish", true);
        ReachStage(stage);
        UserData::nowRoomNumber = 1;
        // This gives the scene the node BGM_game, which the entry test looks up by name.
        Sound::PlayBGM("game", 1);
    }
};

TEST_F(HintScreenTest, EntryMarksTheVisitKeepsTheMusicAndShowsTheMenu) {
    FromPlay(1);
    // Starting from 1 tells a count that is raised from one that is merely set: the visit must
    // leave 2.
    UserData::SetInt("showHintCount", 1);
    // A handle follows this one node, so music stopped and started again under the same name would
    // still fail the check.
    const engine::NodeHandle music = Find("BGM_game")->handle();
    // All three banners are put up before the visit, otherwise finding them hidden afterwards
    // would prove nothing.
    AdController::ShowBottomBanner();
    AdController::ShowTopBanner();
    AdController::ShowCompanyBanner();
    EnterHints();
    EXPECT_TRUE(UserData::GetFlag("IsHint"));
    EXPECT_EQ(UserData::GetInt("showHintCount"), 2);
    EXPECT_TRUE(music.alive()) << "the play screen's music goes on undisturbed";
    EXPECT_TRUE(Showing("HintMenu"));
    EXPECT_TRUE(AdController::rectangleBannerView->IsShown());
    EXPECT_FALSE(AdController::bannerView->IsShown());
    EXPECT_FALSE(AdController::topBannerView->IsShown());
    EXPECT_FALSE(ads::AdServices::Company().IsViewVisible(AdController::adViewId));
    for (const char* node : {"ButtonHintSecond", "ButtonAnswer"}) EXPECT_EQ(SpriteOf(node), "HintMenuBaseBefore");
    for (const char* node : {"KeyHint", "KeyAnswer"}) EXPECT_EQ(SpriteOf(node), "HintMenuKeyBefore");
}

TEST_F(HintScreenTest, FirstHintIsTheStagesInTheDeviceLanguage) {
    struct Case {
        int stage;
        const char* language;
    };
    // French stands for a language with no table of its own: its expected row is the English one,
    // as only Japanese selects the Japanese row.
    for (const Case c : {Case{1, "Japanese"}, Case{6, "Japanese"}, Case{16, "English"}, Case{20, "French"}}) {
        SCOPED_TRACE(std::to_string(c.stage) + " " + c.language);
        FromPlay(c.stage);
        Initializer::language = c.language;
        EnterHints();
        Tap("ButtonHintFirst");
        // Wrapping one side in std::string makes this compare the characters; two plain const char
        // pointers would compare addresses.
        const std::string expected = Row(c.language == std::string("Japanese"), c.stage).hintFirst;
        EXPECT_TRUE(Showing("HintFirst"));
        EXPECT_EQ(TextOf("TextFirst"), expected);
        EXPECT_EQ(LastEvent()["event"], "HintFirst");
        EXPECT_EQ(LastEvent()["params"]["HintFirst"], c.stage);
        EXPECT_TRUE(Logged("Tester SetHintFirst" + expected));
        EXPECT_FALSE(AdController::rectangleBannerView->IsShown());
        EXPECT_TRUE(AdController::bannerView->IsShown());

        // The way back must swap the banners again: the rectangle belongs to the menu and the
        // ordinary banner to an open hint.
        Tap("ButtonMenu");
        EXPECT_TRUE(Showing("HintMenu"));
        EXPECT_TRUE(AdController::rectangleBannerView->IsShown());
        EXPECT_FALSE(AdController::bannerView->IsShown());
    }
}

TEST_F(HintScreenTest, AWatchedVideoUnlocksTheAskedEntryOfThisStageOnly) {
    struct Case {
        const char* entry;  // the menu button tapped
        const char* key;    // the lock beside it
        const char* panel;
        const char* text;
        const char* other;  // the other locked entry
    };
    const Case entries[] = {{"ButtonHintSecond", "KeyHint", "HintSecond", "TextSecond", "ButtonAnswer"},
                            {"ButtonAnswer", "KeyAnswer", "Answer", "TextAnswer", "ButtonHintSecond"}};
    // Two event orders times two entries make four runs, each from a wiped save, so an unlock from
    // one run cannot help the next.
    for (bool rewardAfterClose : {false, true}) {
        for (const auto& c : entries) {
            SCOPED_TRACE(std::string(c.entry) + (rewardAfterClose ? ", reward after the close" : ", reward first"));
            FromPlay(5);
            ads::HouseAdBehaviour::rewardAfterClose = rewardAfterClose;
            EnterHints();
            UserData::SetFlag("pause", true);  // a return from the background is pending
            AskForVideo(c.entry);
            EXPECT_FALSE(Shown("Popup_ShowMovie"));
            EXPECT_FALSE(MusicPlaying()) << "the offer silences the game before the video";
            EXPECT_FALSE(Playing("pyoko"));
            EXPECT_TRUE(Logged("Tester OnClickShow"));
            FinishVideo(true);

            // One flag steers the expectations for both entries. For the second hint
            // HintSecondOpen_5 must be set and AnswerOpen_5 not; for the answer it is the other
            // way round.
            const bool second = std::string(c.entry) == "ButtonHintSecond";
            EXPECT_EQ(UserData::GetFlag("HintSecondOpen_5"), second);
            EXPECT_EQ(UserData::GetFlag("AnswerOpen_5"), !second);
            EXPECT_FALSE(UserData::GetFlag("HintSecondOpen_6"));
            EXPECT_FALSE(UserData::GetFlag("AnswerOpen_6"));
            EXPECT_FALSE(AdController::watchMovie);
            // Entering raised the count from 0 to 1, and the reward puts it back to 0, so a
            // watched video also postpones the interstitial.
            EXPECT_EQ(UserData::GetInt("showHintCount"), 0);
            EXPECT_FALSE(UserData::GetFlag("pause"));
            EXPECT_TRUE(MusicPlaying());
            // The logged word tells which entry was asked for, True for the second hint and False
            // for the answer; it does not tell success from failure.
            EXPECT_TRUE(Logged(std::string("Tester MovieFinishAction") + (second ? "True" : "False")));
            EXPECT_TRUE(Showing("HintMenu")) << "the player stays on the menu";
            EXPECT_EQ(SpriteOf(c.entry), "HintMenuBaseAfter");
            EXPECT_EQ(SpriteOf(c.key), "HintMenuKeyAfter");
            EXPECT_EQ(SpriteOf(c.other), "HintMenuBaseBefore");
            EXPECT_TRUE(AdController::rectangleBannerView->IsShown());

            // The same button that offered a video before must now open its panel directly, with
            // no popup in between.
            Tap(c.entry);
            EXPECT_TRUE(Showing(c.panel));
            EXPECT_FALSE(Shown("Popup_ShowMovie"));
            EXPECT_EQ(TextOf(c.text), second ? Row(true, 5).hintSecond : Row(true, 5).answer);

            // The next stage starts locked again.
            ReachStage(7);
            // The locks are checked after a return to the menu, by which time the flags say stage
            // 7. The unlock was saved under _5, so the entry must look locked.
            Tap("ButtonMenu");
            EXPECT_EQ(SpriteOf(c.entry), "HintMenuBaseBefore");
            EXPECT_EQ(SpriteOf(c.key), "HintMenuKeyBefore");
        }
    }
}

TEST_F(HintScreenTest, AVideoLeftEarlyUnlocksNothingAndALaterRewardStill) {
    FromPlay(3);
    EnterHints();
    AskForVideo("ButtonAnswer");
    // False closes the video without a reward. The visit counted on entry therefore stays at 1,
    // where a reward would have put it to 0.
    FinishVideo(false);
    EXPECT_FALSE(UserData::GetFlag("AnswerOpen_3"));
    EXPECT_EQ(UserData::GetInt("showHintCount"), 1);
    EXPECT_TRUE(MusicPlaying()) << "the music comes back with the close";
    EXPECT_EQ(SpriteOf("ButtonAnswer"), "HintMenuBaseBefore");

    // The entry asked for stays remembered while the screen is open.
    ads::AdServices::Mediation().events().rewardedVideoAdRewarded.Emit({"Hint", 1});
    // The reward is emitted outside the frame loop, so a frame has to run before the unlock and
    // the new sprite are checked.
    Steps(1);
    EXPECT_TRUE(UserData::GetFlag("AnswerOpen_3"));
    EXPECT_EQ(SpriteOf("ButtonAnswer"), "HintMenuBaseAfter");
}

TEST_F(HintScreenTest, ARewardWithNoHintScreenUpIsConsumedWithNothingUnlocked) {
    FromPlay(4);
    // Raised by hand before the screen exists, this imitates a reward that came while nothing
    // could take it. Entry must clear it, or it would unlock whatever is asked for next.
    AdController::watchMovie = true;
    EnterHints();
    EXPECT_FALSE(AdController::watchMovie);
    EXPECT_FALSE(UserData::GetFlag("HintSecondOpen_4"));
    EXPECT_FALSE(UserData::GetFlag("AnswerOpen_4"));
    EXPECT_EQ(SpriteOf("ButtonHintSecond"), "HintMenuBaseBefore");
    // An answer unlock logs the same line, so only the two flag checks above show that nothing was
    // opened.
    EXPECT_TRUE(Logged("Tester MovieFinishActionFalse"));
}

TEST_F(HintScreenTest, NoVideoToShowBringsTheNoticeAndALaterTryWorks) {
    struct Case {
        const char* name;
        void (*breakService)();
        void (*mendService)();
    };
    // The two cases fail at different points: with no stock there is no video to offer, while a
    // failing service has one and cannot show it. Both must end in the same notice.
    const Case cases[] = {
        {"none in stock", [] { Mediation().SetRewardedStock(false); }, [] { Mediation().SetRewardedStock(true); }},
        {"failing", [] { ads::HouseAdBehaviour::failToShow = true; }, [] { ads::HouseAdBehaviour::failToShow = false; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FromPlay(2);
        EnterHints();
        // The service breaks only after the screen is open, so the failure meets a screen that
        // started normally.
        c.breakService();
        Steps(1);
        AskForVideo("ButtonHintSecond");
        Steps(1);
        EXPECT_FALSE(FullScreenAdvertShowing());
        ASSERT_TRUE(Shown("Popup_NoMovie"));
        EXPECT_EQ(TextOf("Text"), Texts::GetIn("Japanese", "Popups.NoMovie.text"));
        EXPECT_FALSE(UserData::GetFlag("HintSecondOpen_2"));
        Tap("ButtonClose");
        EXPECT_FALSE(Shown("Popup_NoMovie"));
        EXPECT_EQ(SpriteOf("ButtonHintSecond"), "HintMenuBaseBefore");

        c.mendService();
        Steps(1);
        // Asking again on the same open screen shows that the failed try left no state behind that
        // blocks a later video.
        AskForVideo("ButtonHintSecond");
        FinishVideo(true);
        EXPECT_TRUE(UserData::GetFlag("HintSecondOpen_2"));
        EXPECT_FALSE(Shown("Popup_NoMovie"));
    }
}

TEST_F(HintScreenTest, CancellingTheOfferLeavesEverythingAsItWas) {
    FromPlay(8);
    EnterHints();
    Tap("ButtonHintSecond");
    Steps(2);
    Tap("ButtonNo");
    EXPECT_FALSE(Shown("Popup_ShowMovie"));
    // A few more frames give a video wrongly started by the cancelled offer time to appear before
    // the check.
    Steps(3);
    EXPECT_FALSE(FullScreenAdvertShowing());
    EXPECT_TRUE(MusicPlaying());
    EXPECT_FALSE(UserData::GetFlag("HintSecondOpen_8"));
    Tap("ButtonHintSecond");
    Steps(2);
    EXPECT_TRUE(Shown("Popup_ShowMovie")) << "asks again";
}

TEST_F(HintScreenTest, PopupsSpeakTheDeviceLanguage) {
    struct Case {
        const char* language;
        bool offer;
        const char* text;
    };
    const Case cases[] = {
        {"Japanese", true, "動画を視聴して\nヒントを見ますか？"},
        {"Japanese", false, "ただいま見れる動画はありません\n時間をおいてから\n再度お試しください"},
        {"English", true, "Read the video and read the tips"},
        {"German", false, "Please see again later"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + (c.offer ? " offer" : " notice"));
        Initializer::language = c.language;
        HintManager* hints = EnterHints();
        ASSERT_NE(hints, nullptr);
        // The popups are opened straight through the manager, so their wording is tested without
        // an advert service that has or lacks a video. German expects the English text.
        c.offer ? hints->OpenPopupShowMovie() : hints->OpenPopupNoMovie();
        Steps(2);
        EXPECT_EQ(TextOf("Text"), c.text);
    }
}

TEST_F(HintScreenTest, BackFromEveryPanelLeadsToPlay) {
    // The empty string stands for the menu itself: nothing is tapped before the back button.
    for (const char* entry : {"", "ButtonHintFirst", "ButtonHintSecond", "ButtonAnswer"}) {
        SCOPED_TRACE(*entry ? entry : "the menu");
        FromPlay(9);
        // Both entries are unlocked beforehand, otherwise tapping them would bring up the video
        // offer instead of their panels.
        UserData::SetFlag("HintSecondOpen_9", true);
        UserData::SetFlag("AnswerOpen_9", true);
        EnterHints();
        if (*entry) Tap(entry);
        Tap("ButtonBack");
        EXPECT_TRUE(Playing("pyoko"));
        UntilFadeEnds();
        EXPECT_EQ(world().sceneName(), "GameScene");
    }
}

// A player's third visit since the last video is followed by an interstitial
// when play starts again; the count is saved, so it spans launches.
TEST_F(HintScreenTest, ThirdVisitThenPlayShowsOneInterstitialAcrossARestart) {
    FromPlay(1);
    const auto visitAndReturn = [this] {
        EnterHints();
        Tap("ButtonBack");
        UntilFadeEnds();
        Steps(3);
    };
    // The wiped save starts at 0, so these visits bring the count to 1 and 2, both below the third
    // visit that earns the interstitial.
    for (int visit = 1; visit <= 2; ++visit) {
        visitAndReturn();
        EXPECT_FALSE(FullScreenAdvertShowing()) << "visit " << visit;
    }
    // The restart falls between the second and third visit, so the third reaches 3 only if the
    // count was read back from the save.
    RestartProcess();
    StartServicesAgain();
    UserData::nowRoomNumber = 1;  // the hint button is pressed in room 1
    visitAndReturn();
    ASSERT_TRUE(FullScreenAdvertShowing());
    EXPECT_EQ(Stage()->fullScreenKind(), ads::FullScreenKind::Interstitial);
    EXPECT_EQ(UserData::GetInt("showHintCount"), 0);
    // The advert has to be closed before the next visit, or the last check would find this one
    // still up.
    CloseFullScreenAdvert();
    Steps(2);
    visitAndReturn();
    EXPECT_FALSE(FullScreenAdvertShowing()) << "the count starts again from 0";
    EXPECT_EQ(UserData::GetInt("showHintCount"), 1);
}

}  // namespace
}  // namespace hinttest

namespace hinttest {
namespace {

// A hint layout that lacks a name says which, and its back button still takes
// the player back to the room they came from.
TEST_F(HintScreenTest, ABrokenLayoutNamesWhatIsMissingAndStillLeadsBack) {
    frametest::TempContent content;
    std::ifstream in(std::string(ESCAPE_TEST_CONTENT) + "/Scenes/HintScene.json");
    std::string layout((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The search includes the field name and both quotes, so it matches a node's name and not some
    // other mention of KeyAnswer.
    const std::string name = "\"name\": \"KeyAnswer\"";
    // Stops the test if the layout no longer has this node; replace would throw on a position of
    // npos.
    ASSERT_NE(layout.find(name), std::string::npos);
    layout.replace(layout.find(name), name.size(), "\"name\": \"Padlock\"");
    content.WriteJson("Scenes/HintScene", layout);

    FromPlay(3);
    // Room 3 replaces the room 1 set by FromPlay, so a return that falls back to the first room
    // cannot pass the last check.
    UserData::nowRoomNumber = 3;
    EnterHints();
    const auto& log = engine::LogHistory();
    EXPECT_TRUE(std::any_of(log.begin(), log.end(), [](const std::string& l) { return l.find("KeyAnswer") != std::string::npos; }));
    EXPECT_TRUE(UserData::GetFlag("IsHint"));
    Tap("ButtonBack");
    UntilFadeEnds();
    EXPECT_EQ(world().sceneName(), "GameScene");
    Steps(3);
    EXPECT_EQ(UserData::nowRoomNumber, 3);
}

}  // namespace
}  // namespace hinttest
