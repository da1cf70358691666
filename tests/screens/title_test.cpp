// The title screen: start and continue with and without a save, the erase
// popup, the review-or-company-advert rule over visits, the sound switch and
// the links.
#include "screens/ContinueController.h"
#include "screens/ReviewController.h"
#include "screens/TitleManager.h"
#include "services/URL.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

// Plays visits to the title screen with a prepared save and checks which scene, popup, advert,
// address or sound each one leads to. Save values are written before the scene is entered, because
// entering already reads and changes some of them, such as the visit count. A test then waits
// about half a second before tapping a button, or 2.6 seconds to get past the logo's end. Tests
// that loop over cases on fresh visits close what was opened before the next one, so that no
// advert or popup is mistaken for the new visit's. The launch tests have a class of their own
// because they start the ad controller differently.
class TitleTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        StartAdController();
    }
    // One title visit up to just after the logo animation's end.
    void VisitUntilLogoEnd() {
        Enter("TitleScene");
        // The logo ends between 2.2 and 2.6 seconds: the tests below find no advert at the first
        // time and the visit's outcome at the second.
        Seconds(2.6);
    }
    // Closes whatever the logo end opened, so the next visit starts clean.
    void CloseAll() {
        CloseFullScreenAdvert();
        // Destroyed directly, not through its buttons, since those can open the store or save the
        // not-show choice and so change the next visit.
        if (engine::Node* popup = Find("Popup_Review")) world().Destroy(popup);
        Steps(1);
    }
};

TEST_F(TitleTest, StartAndContinueGoWhereTheSaveSays) {
    struct Case {
        const char* button;
        bool saved;
        const char* scene;     // where it leads
        bool continuePopup;    // or it asks first
    };
    // Only Start with a save asks first and stays on the title, as it would overwrite that save.
    // Continue without a save has nothing to resume and leads to the story, just as Start does.
    const Case cases[] = {
        {"ButtonStart", false, "MangaScene", false},
        {"ButtonStart", true, "TitleScene", true},
        {"ButtonContinue", true, "GameScene", false},
        {"ButtonContinue", false, "MangaScene", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.saved ? " with a save" : " without a save"));
        UserData::SetFlag("GameStart", c.saved);
        Enter("TitleScene");
        Seconds(0.5);
        Tap(c.button);
        EXPECT_TRUE(Playing("pyoko"));
        UntilFadeEnds();
        EXPECT_EQ(world().sceneName(), c.scene);
        EXPECT_EQ(Find("Popup_Continue") != nullptr, c.continuePopup);
        CloseAll();
    }
}

TEST_F(TitleTest, ErasePopupYesErasesEverythingAndNoKeepsTheSave) {
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        // Written again for each answer; these are the values that yes must erase and no must
        // keep.
        UserData::SetFlag("GameStart", true);
        UserData::SetFlag("GetItemBattery", true);
        UserData::SetItemNumber(1, 7);
        UserData::SetGetNoReviewPopup(true);
        // This changes the stored value only; the running sound switch stays on, which the last
        // check of the round relies on.
        UserData::SetInt("Sound_enable", 0);
        Enter("TitleScene");
        // Read after entering, because entering counts the visit itself. No must leave this number
        // as it is, while yes brings it to 0.
        const int32_t visits = UserData::GetPlayCount();
        Seconds(0.5);
        Tap("ButtonStart");
        Steps(2);
        ASSERT_NE(Find("Popup_Continue"), nullptr);
        Tap(yes ? "ButtonYes" : "ButtonNo");
        EXPECT_EQ(Find("Popup_Continue"), nullptr);
        UntilFadeEnds();
        EXPECT_EQ(world().sceneName(), yes ? "MangaScene" : "TitleScene");
        EXPECT_EQ(UserData::GetFlag("GameStart"), !yes);
        EXPECT_EQ(UserData::GetFlag("GetItemBattery"), !yes);
        EXPECT_EQ(UserData::GetItemNumber(1), yes ? 0 : 7);
        EXPECT_EQ(UserData::IsGetNoReviewPopup(), !yes);
        EXPECT_EQ(UserData::GetPlayCount(), yes ? 0 : visits);
        // The default of 1 tells the two answers apart: after yes the key is gone and 1 comes
        // back, after no the stored 0 does.
        EXPECT_EQ(engine::SaveStore().Get("Sound_enable", 1), yes ? 1 : 0);
        EXPECT_TRUE(Sound::isEnable());  // the running switch waits for the next start
        CloseAll();
    }
}

TEST_F(TitleTest, ErasePopupSpeaksTheDeviceLanguage) {
    // French has no text of its own here and gets the English one.
    const std::pair<const char*, const char*> cases[] = {
        {"Japanese", "途中までの保存データがあります。\n最初から始める場合保存データは\n削除されます。\nよろしいですか？"},
        {"English", "May I erase the data in the middle of the game?"},
        {"French", "May I erase the data in the middle of the game?"},
    };
    UserData::SetFlag("GameStart", true);
    for (const auto& [language, expected] : cases) {
        SCOPED_TRACE(language);
        Initializer::language = language;
        Enter("TitleScene");
        // Opened through the manager, so there is no button to wait for.
        world().FindByName("TitleManager")->GetComponent<TitleManager>()->OpenPopupContinue();
        Steps(2);
        EXPECT_EQ(Find("Popup_Continue")->FindChild("Text")->GetComponent<engine::Text>()->text, expected);
        CloseAll();
    }
}

TEST_F(TitleTest, LogoEndShowsTheCompanyAdvertOrEveryThirdVisitTheReviewPopup) {
    enum Outcome { Advert, Review, Nothing };
    for (bool notShow : {false, true}) {
        SCOPED_TRACE(notShow ? "after the not-show choice" : "fresh");
        engine::SaveStore().DeleteAll();
        // Has to follow the erasing, which would remove this choice too. The erasing also puts the
        // visit count back to 0, so both rounds start at visit 1.
        UserData::SetGetNoReviewPopup(notShow);
        // Indexed by visit - 1, so visits 3 and 6 are the review's turn. After the not-show choice
        // those visits stay empty; no advert takes the popup's place.
        const Outcome expected[] = {Advert, Advert, notShow ? Nothing : Review, Advert, Advert, notShow ? Nothing : Review};
        for (int visit = 1; visit <= 6; ++visit) {
            SCOPED_TRACE("visit " + std::to_string(visit));
            Enter("TitleScene");
            Seconds(2.2);
            EXPECT_FALSE(FullScreenAdvertShowing()) << "before the logo has ended";
            Seconds(0.4);
            EXPECT_EQ(UserData::GetPlayCount(), visit);
            // The advert is looked for first, so on visit 3 an advert shown together with the
            // review popup counts as Advert and fails the check.
            const Outcome seen = FullScreenAdvertShowing() ? Advert : Find("Popup_Review") ? Review : Nothing;
            EXPECT_EQ(seen, expected[visit - 1]);
            if (seen == Advert) {
                EXPECT_EQ(Stage()->fullScreenKind(), ads::FullScreenKind::CompanyFullScreen);
            }
            if (seen == Review) {
                EXPECT_EQ(Find("Popup")->children().size(), 1u) << "one popup, not one per end event";
            }
            // An advert left open would turn away the next visit's advert and add the very log
            // line that is counted after the loops.
            CloseAll();
        }
    }
    // A second end event in an advert visit would ask for another advert while the first is still
    // up, and that refusal is what this line records.
    EXPECT_EQ(CountLog("Tester house ads: a full-screen advert is already on screen; the new one is not shown"), 0u)
        << "the logo must end only once per visit";
}

// A launch: the ad controller starts with the title, nothing closed for it.
// Whatever the visit, it meets one full-screen thing at most, at the logo end.
class TitleLaunchTest : public ScreenTest {};

TEST_F(TitleLaunchTest, TheThirdVisitMeetsTheReviewPopupAndNoAdvert) {
    // Entering adds one, so a stored 2 makes this the third visit.
    UserData::SetInt("PlayCount", 2);
    StartAdController(false);
    Enter("TitleScene");
    // Looks at each frame, so an advert that shows only briefly fails too. The popup found after
    // the loop proves that the 200 frames reach past the logo's end.
    for (int frame = 0; frame < 200; ++frame) {
        Steps(1);
        ASSERT_FALSE(FullScreenAdvertShowing()) << "frame " << frame;
    }
    EXPECT_EQ(UserData::GetPlayCount(), 3);
    EXPECT_NE(Find("Popup_Review"), nullptr);
}

TEST_F(TitleLaunchTest, TheFirstVisitMeetsTheCompanyAdvertOnlyAtTheLogoEnd) {
    StartAdController(false);
    Enter("TitleScene");
    Seconds(2.2);
    EXPECT_FALSE(FullScreenAdvertShowing()) << "not at launch";
    Seconds(0.4);
    ASSERT_TRUE(FullScreenAdvertShowing());
    EXPECT_EQ(Stage()->fullScreenKind(), ads::FullScreenKind::CompanyFullScreen);
    EXPECT_EQ(Find("Popup_Review"), nullptr);
}

TEST_F(TitleTest, ReviewPopupButtons) {
    struct Case {
        const char* button;
        bool opensStore;
        bool neverAgain;
    };
    const Case cases[] = {{"ButtonReview", true, false}, {"ButtonLater", false, false}, {"ButtonNotShow", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Clears the not-show choice and the visit count left by the case before; the count of 2
        // is written afterwards, and entering makes it the third visit.
        engine::SaveStore().DeleteAll();
        UserData::SetInt("PlayCount", 2);
        VisitUntilLogoEnd();
        ASSERT_NE(Find("Popup_Review"), nullptr);
        // The list of opened addresses keeps growing over the cases, so its size is noted to
        // compare only what this tap adds.
        const size_t opened = engine::Platform::OpenedAddresses().size();
        Tap(c.button);
        EXPECT_EQ(Find("Popup_Review"), nullptr);
        EXPECT_EQ(OpenedSince(opened), c.opensStore ? std::vector<std::string>{URL::GetStoreURL()} : std::vector<std::string>{});
        EXPECT_EQ(UserData::IsGetNoReviewPopup(), c.neverAgain);
        // Three visits later it asks again, unless told not to.
        for (int i = 0; i < 3; ++i) {
            // Closing comes before each visit rather than after it, so that what the last visit
            // opened is still there to check. The count goes from 3 to 6, the next turn of the
            // review popup.
            CloseAll();
            VisitUntilLogoEnd();
        }
        EXPECT_EQ(Find("Popup_Review") != nullptr, !c.neverAgain);
        CloseAll();
    }
}

// The words on the review popup's picture and buttons are texts in the
// device's language over pictures that every language shares.
TEST_F(TitleTest, ReviewPopupSpeaksTheDeviceLanguageOverOnePictureForAll) {
    struct Case {
        const char* language;
        const char* text;
        const char* thanks;
        const char* rate;
        const char* later;
        const char* notShow;
    };
    const Case cases[] = {
        {"Japanese", "今後も楽しいアプリを\n提供していく為、\nアプリの評価をお願いします", "応援してね！", "評価する", "あとで",
         "今後表示しない"},
        {"English", "Please give me a rating", "Thank you!", "Rate this app", "Later", "Don't show again"},
        {"Spanish", "Por favor, valora el juego", "¡Gracias!", "Valorar la app", "Más tarde", "No mostrar más"},
    };
    // Pairs of a node and its sprite. The same sprites are expected in every language, so only the
    // labels may differ.
    const std::pair<const char*, const char*> pictures[] = {{"Image", "ReviewImage"}, {"ButtonReview", "ButtonEvaluation"},
                                                            {"ButtonLater", "ButtonLater"}, {"ButtonNotShow", "ButtonNotShow"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        Initializer::language = c.language;
        Enter("TitleScene");
        // Opened directly, so the popup comes up whatever the visit count says and without waiting
        // for the logo.
        world().FindByName("TitleManager")->GetComponent<TitleManager>()->OpenPopupReview();
        Steps(2);
        engine::Node* popup = Find("Popup_Review");
        ASSERT_NE(popup, nullptr);
        const auto textOf = [&](const char* path) { return popup->FindChild(path)->GetComponent<engine::Text>()->text; };
        EXPECT_EQ(textOf("Text"), c.text);
        EXPECT_EQ(textOf("Image/Label"), c.thanks);
        EXPECT_EQ(textOf("ButtonReview/Label"), c.rate);
        EXPECT_EQ(textOf("ButtonLater/Label"), c.later);
        EXPECT_EQ(textOf("ButtonNotShow/Label"), c.notShow);
        for (const auto& [node, sprite] : pictures) {
            const auto& shown = popup->FindChild(node)->GetComponent<engine::Image>()->sprite();
            EXPECT_EQ(shown, engine::Resources::LoadSprite("Images/Popup", sprite)) << node;
        }
        CloseAll();
    }
}

TEST_F(TitleTest, EntryClearsMarksCountsTheVisitAndPlacesTheAdverts) {
    // Both marks are set and both banners shown beforehand, so the checks below can only pass if
    // entering the title clears and hides them.
    UserData::SetFlag("IsHint", true);
    UserData::SetFlag("StartGameOverAnimation", true);
    AdController::ShowBottomBanner();
    AdController::ShowTopBanner();
    Enter("TitleScene");
    EXPECT_FALSE(UserData::GetFlag("IsHint"));
    EXPECT_FALSE(UserData::GetFlag("StartGameOverAnimation"));
    // Checked right after entering: the visit is counted at entry and not at the logo's end.
    EXPECT_EQ(UserData::GetPlayCount(), 1);
    EXPECT_TRUE(Find("BGM_Title") != nullptr);
    // The company's view is the one advert that belongs on this screen; the two banners must be
    // gone.
    EXPECT_TRUE(ads::AdServices::Company().IsViewVisible(AdController::adViewId));
    EXPECT_FALSE(AdController::bannerView->IsShown());
    EXPECT_FALSE(AdController::topBannerView->IsShown());
}

TEST_F(TitleTest, SoundSwitchTogglesSavesAndShowsItsState) {
    Enter("TitleScene");
    Seconds(0.5);
    // The sound starts switched on, so the first tap turns it off and the second turns it on
    // again.
    for (bool on : {false, true}) {
        Tap("ButtonSound");
        EXPECT_EQ(Sound::isEnable(), on);
        // With -1 as the default, a value that was never saved matches neither state.
        EXPECT_EQ(engine::SaveStore().Get("Sound_enable", -1), on ? 1 : 0);
        EXPECT_EQ(Find("SoundON") != nullptr, on);
        EXPECT_EQ(Find("SoundOFF") != nullptr, !on);
        EXPECT_FALSE(Playing("pyoko")) << "the switch makes no button sound";
    }
}

TEST_F(TitleTest, LinksOpenTheirAddressesAndTheOtherAppsLinkIsCounted) {
    struct Case {
        const char* button;
        std::string address;
        std::vector<std::string> events;
    };
    // Only the other-apps link is reported to analytics; the empty lists demand that the other two
    // add no event.
    const Case cases[] = {
        {"ButtonOtherApp", URL::OtherAppURL(), {"OnClickOtherApp"}},
        {"ButtonBanner", URL::BannerAppURL(), {}},
        {"ButtonPrivacyPolicy", URL::PrivacyPolicyURL(), {}},
    };
    Enter("TitleScene");
    Seconds(0.5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        Seconds(0.6);  // the last button sound has ended
        ASSERT_FALSE(Playing("pyoko"));
        const size_t opened = engine::Platform::OpenedAddresses().size();
        const size_t events = AnalyticsEvents().size();
        Tap(c.button);
        EXPECT_EQ(OpenedSince(opened), std::vector<std::string>{c.address});
        const auto all = AnalyticsEvents();
        // Compares only the events added since the tap, so those of earlier cases do not count.
        EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(events), all.end()), c.events);
        EXPECT_TRUE(Playing("pyoko"));
    }
}

TEST_F(TitleTest, ASecondTapDuringTheFadeStartsNoSecondSceneChange) {
    Enter("TitleScene");
    Seconds(0.5);
    Tap("ButtonStart");
    Steps(3);
    // Without a running fade the second tap would prove nothing, so the test stops here if none
    // has begun.
    ASSERT_TRUE(BlackOutController::isBlackOuting);
    Tap("ButtonContinue");
    UntilFadeEnds();
    EXPECT_EQ(world().sceneName(), "MangaScene");
    // With no save both buttons lead to the same scene, so its name cannot show a second change;
    // the number of scene lines in the log can.
    EXPECT_EQ(CountLog("scene MangaScene"), 1u);
}

}  // namespace
}  // namespace screentest
