// The play screen's navigation: the arrows each view asks for, the down
// button's way back through the ship, and the guards that keep a press from
// starting a second change while one is under way.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>

#include "engine/ContentArrival.h"

#include "frame/NodeParts.h"

#include "tests/frame/MissingContent.h"
#include "tests/play/PlayFixture.h"

namespace playtest {
namespace {

using NavigationTest = PlayTest;

// One row of the arrow table: the value given to UserData::isDetail, the code passed to SetArrow,
// and which of the three buttons must then be on.
struct ArrowCase {
    bool inDetail;
    const char* code;
    bool left, right, down;
};

TEST_F(NavigationTest, ArrowCodesShowTheButtonsOfTheView) {
    GameManager* manager = StartPlayScreen();
    ASSERT_NE(manager, nullptr);
    const ArrowCase cases[] = {
        {false, "L", true, false, false},  {false, "R", false, true, false}, {false, "LR", true, true, false},
        {false, "BL", true, false, true},  {false, "BR", false, true, true}, {false, "A", true, true, true},
        {false, "B", false, false, true},  {false, "N", false, false, false},
        // In a detail view only "N" hides the down button; every other code shows it alone.
        {true, "N", false, false, false},  {true, "", false, false, true},   {true, "A", false, false, true},
        {true, "L", false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.inDetail ? "detail " : "room ") + "code '" + c.code + "'");
        // Runs while isDetail still holds the previous row's value, because this row's value is
        // written two lines further down.
        manager->SetArrow(c.inDetail ? "N" : "A");  // a known state that differs from most cases
        // Switched off by hand so that the last check of the loop proves SetArrow turns it on
        // again, even for "N", where no single button shows.
        Node("ArrowButton")->SetActive(false);
        UserData::isDetail = c.inDetail;
        manager->SetArrow(c.code);
        EXPECT_EQ(Node("LeftButton")->activeSelf(), c.left);
        EXPECT_EQ(Node("RightButton")->activeSelf(), c.right);
        EXPECT_EQ(Node("DownButton")->activeSelf(), c.down);
        EXPECT_TRUE(Node("ArrowButton")->activeSelf());
    }
}

TEST_F(NavigationTest, UnknownOrEmptyCodeInARoomLeavesTheButtonsAsTheyAre) {
    GameManager* manager = StartPlayScreen();
    // Codes are case-sensitive: "b" is as unknown as "X", although "B" is a code. The empty code
    // changes nothing in a room, while in a detail view it shows the down button.
    for (const char* code : {"", "X", "b"}) {
        SCOPED_TRACE(code);
        // "BR" leaves left off and right and down on. With such a mixed pattern, a SetArrow that
        // answered an unknown code by showing or hiding all three would fail below.
        manager->SetArrow("BR");
        Node("ArrowButton")->SetActive(false);
        manager->SetArrow(code);
        EXPECT_FALSE(Node("LeftButton")->activeSelf());
        EXPECT_TRUE(Node("RightButton")->activeSelf());
        EXPECT_TRUE(Node("DownButton")->activeSelf());
        EXPECT_TRUE(Node("ArrowButton")->activeSelf());
    }
}

// A press of the down button in room `from` must end in room `to`.
struct DownCase {
    int from, to;  // to == from: no move
};

TEST_F(NavigationTest, DownButtonLeadsBackOneRoomAndNamesIt) {
    GameManager* manager = StartPlayScreen();
    // Read as chains, the rows give 5 to 4 to 3, 2 to 3, 9 to 8 to 7, and 6 and 10 to 7. Rooms 1,
    // 3 and 7 are the ends, where a press moves nobody.
    const DownCase cases[] = {{2, 3}, {4, 3}, {5, 4}, {6, 7}, {8, 7}, {10, 7}, {9, 8}, {1, 1}, {3, 3}, {7, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE("from room " + std::to_string(c.from));
        // Set by hand beside the ChangeRoom call, so that the stored number and the room on the
        // screen agree before the press.
        UserData::nowRoomNumber = c.from;
        manager->ChangeRoom(c.from);
        UntilFadeEnds();
        // The press of the previous row may have left its 0.7 s lock running, which would swallow
        // this one. Clearing it also makes the check after the press prove that this press set the
        // lock.
        GameManager::isPushReload = false;
        manager->OnClickDownButton();
        EXPECT_TRUE(Playing("pyoko"));
        EXPECT_TRUE(GameManager::isPushReload) << "the lock is set even where the button leads nowhere";
        // Rooms 1, 3 and 7 start no fade; the helper still runs at least one frame there and
        // returns.
        UntilFadeEnds();
        LetViewStart();
        EXPECT_EQ(UserData::nowRoomNumber, c.to);
        EXPECT_EQ(ViewUnder("Room"), "Room" + std::to_string(c.to));
        // Exactly one child means the old room was taken out of the layer and not left beneath the
        // new one.
        EXPECT_EQ(Node("Room")->children().size(), 1u);
        EXPECT_EQ(TextOf("RoomName"), GameManager::RoomName(c.to));
    }
}

TEST_F(NavigationTest, RoomChangeEndsAnAnimationState) {
    GameManager* manager = StartPlayScreen();
    UserData::isAnimation = true;
    UserData::nowRoomNumber = 2;
    // Called directly, since the down button ignores presses while isAnimation is set and could
    // not start this change.
    manager->ChangeRoom(2);
    UntilFadeEnds();
    EXPECT_FALSE(UserData::isAnimation);
    EXPECT_EQ(ViewUnder("Room"), "Room2");
}

TEST_F(NavigationTest, AViewWithoutATemplateIsLoggedAndTheFadeStillComesBack) {
    GameManager* manager = StartPlayScreen();
    // The template path is built from the current room and the name given, here
    // Prefabs/Room1/Detail_NoSuchDetail, which does not exist.
    manager->ShowDetail("NoSuchDetail");
    UntilFadeEnds();
    EXPECT_TRUE(LogContains("missing template Prefabs/Room1/Detail_NoSuchDetail"));
    EXPECT_FALSE(BlackOutController::isBlackOuting) << "never stuck behind the black layer";
    EXPECT_FALSE(Node("BlackOut")->activeSelf());
    EXPECT_EQ(ViewUnder("Room"), "Room1");

    UserData::nowRoomNumber = 2;
    manager->ChangeRoom(2);
    UntilFadeEnds();
    EXPECT_EQ(ViewUnder("Room"), "Room2") << "the game goes on";
}

// The browser fetches the later rooms while the game plays: a room or a
// close-up whose template has not arrived is waited for in the black, and
// the room left is not taken down before it is in.
TEST_F(NavigationTest, RoomAndDetailChangesWaitForTheirTemplateToArrive) {
    // A change that needs `file`: `layer` must go on showing `before` while the file is absent and
    // show `after` once it is there. An empty string stands for a layer with no view.
    struct Case {
        const char* file;
        std::function<void(GameManager*)> change;
        const char* layer;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"Prefabs/Room3/Room3.json", [](GameManager* m) { m->ChangeRoom(3); }, "Room", "Room1", "Room3"},
        {"Prefabs/Room1/Detail_MarkWall.json", [](GameManager* m) { m->ShowDetail("MarkWall"); }, "Detail", "",
         "Detail_MarkWall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Started anew for each case, so the second one begins in room 1 again, where the MarkWall
        // template belongs.
        GameManager* manager = StartPlayScreen();
        std::set<std::string> missing{c.file};
        // The source is given the address of `missing`, so emptying the set later in the loop is
        // what makes the file arrive.
        engine::ContentArrival::SetSource(std::make_unique<testutil::MissingContent>(&missing));
        c.change(manager);
        // A fixed number of frames, because UntilFadeEnds could not return here: the black stays
        // until the template is in.
        Steps(200);
        EXPECT_EQ(ViewUnder(c.layer), c.before);
        EXPECT_TRUE(BlackOutController::isBlackOuting);
        EXPECT_TRUE(engine::ContentArrival::AnyoneWaiting());
        missing.clear();
        UntilFadeEnds();
        EXPECT_EQ(ViewUnder(c.layer), c.after);
        EXPECT_FALSE(engine::ContentArrival::AnyoneWaiting());
        // Removed before `missing` goes out of scope, as the source was built on its address.
        engine::ContentArrival::SetSource(nullptr);
    }
}

TEST_F(NavigationTest, ButtonsIgnorePressesWhilePopupLockAnimationOrFade) {
    GameManager* manager = StartPlayScreen();
    // Room 2 is chosen because its down button leads to room 3. A press that slipped through would
    // change the room number, which in room 1 it would not.
    UserData::nowRoomNumber = 2;
    manager->ChangeRoom(2);
    UntilFadeEnds();
    // A static flag that alone must make the buttons ignore a press. Only the flag is raised; no
    // popup, animation or fade really runs.
    struct Blocker {
        const char* what;
        bool* flag;
    };
    const Blocker blockers[] = {{"popup", &UserData::showPopup},
                                {"navigation lock", &GameManager::isPushReload},
                                {"animation", &UserData::isAnimation},
                                {"fade", &BlackOutController::isBlackOuting}};
    for (const auto& b : blockers) {
        SCOPED_TRACE(b.what);
        *b.flag = true;
        // The handlers are called through member pointers instead of taps, so the guard inside
        // each one is tested whether or not its button is showing.
        for (auto press : {&GameManager::OnClickDownButton, &GameManager::OnClickLeftButton,
                           &GameManager::OnClickRightButton, &GameManager::OnClickHintButton})
            (manager->*press)();
        EXPECT_FALSE(Playing("pyoko")) << "an ignored press is silent";
        // Time for a wrongly started room or scene change to show itself before the checks.
        Steps(40);
        EXPECT_EQ(world().sceneName(), "GameScene");
        EXPECT_EQ(UserData::nowRoomNumber, 2);
        *b.flag = false;
        GameManager::isPushReload = false;
    }
}

TEST_F(NavigationTest, SecondQuickPressIsIgnoredAndTheLockEndsAfterSevenTenths) {
    GameManager* manager = StartPlayScreen();
    // From room 9 the way back is 8, then 7, so a second press that was accepted would end in 7
    // and be noticed.
    UserData::nowRoomNumber = 9;
    manager->ChangeRoom(9);
    UntilFadeEnds();
    Tap("DownButton");
    EXPECT_TRUE(GameManager::isPushReload);
    Steps(2);
    Tap("DownButton");  // during the lock and the fade: ignored
    UntilFadeEnds();
    LetViewStart();
    EXPECT_EQ(UserData::nowRoomNumber, 8) << "one room back, not two";

    // The lock counts play-screen time: set at one press, gone 0.7 s later.
    UserData::nowRoomNumber = 1;
    manager->ChangeRoom(1);
    UntilFadeEnds();
    GameManager::isPushReload = false;
    manager->OnClickDownButton();  // room 1: nowhere to go, only the lock
    // The two waits bracket the 0.7 s: at 0.65 s the lock must still hold, at 0.75 s it must be
    // gone.
    Seconds(0.65);
    EXPECT_TRUE(GameManager::isPushReload);
    Seconds(0.1);
    EXPECT_FALSE(GameManager::isPushReload);
}

TEST_F(NavigationTest, HintButtonLocksUntilTheScreenIsBackInTheSameRoom) {
    GameManager* manager = StartPlayScreen();
    UserData::nowRoomNumber = 4;
    manager->ChangeRoom(4);
    UntilFadeEnds();
    Tap("HintButton");
    UntilFadeEnds();
    ASSERT_EQ(world().sceneName(), "HintScene");
    LetViewStart();
    EXPECT_TRUE(UserData::GetFlag("IsHint"));
    // Far longer than the 0.7 s the lock lasts on the play screen, so it would have run out if it
    // counted here.
    Seconds(3);
    EXPECT_TRUE(GameManager::isPushReload) << "the lock only counts down on the play screen";

    Tap("ButtonBack");
    UntilFadeEnds();
    ASSERT_EQ(world().sceneName(), "GameScene");
    LetViewStart();
    // The room is kept because "IsHint" was set on the way out; a start without that flag goes to
    // room 1.
    EXPECT_EQ(ViewUnder("Room"), "Room4");
    EXPECT_EQ(TextOf("RoomName"), "1F:動力室");
    EXPECT_FALSE(UserData::GetFlag("IsHint"));
    EXPECT_TRUE(Sound::BGM.count("game"));
    Seconds(0.8);
    EXPECT_FALSE(GameManager::isPushReload);
}

// The bag takes taps during the hint button's fade: a second tap on the
// selected slot opens the item popup, which the scene change destroys. Back
// on the play screen its mark must not stay and lock every button.
TEST_F(NavigationTest, AnItemPopupOpenedDuringTheFadeToTheHintsLocksNothingAfterwards) {
    GameManager* manager = StartPlayScreen();
    // Lands in slot 1 of the empty bag, the slot tapped twice below: the first tap selects the
    // item, the second opens its popup.
    manager->GetItem(7, false);
    UserData::nowRoomNumber = 4;
    manager->ChangeRoom(4);
    UntilFadeEnds();
    Tap("HintButton");
    Tap("ItemSlot_1");
    Tap("ItemSlot_1");
    ASSERT_TRUE(UserData::showPopup) << "the popup opened during the fade";
    UntilFadeEnds();
    ASSERT_EQ(world().sceneName(), "HintScene");
    LetViewStart();
    Tap("ButtonBack");
    UntilFadeEnds();
    ASSERT_EQ(world().sceneName(), "GameScene");
    LetViewStart();
    EXPECT_FALSE(UserData::showPopup);
    // Lets the lock set by the hint button run out, so that only a leftover popup mark could still
    // stop the down button.
    Seconds(0.8);
    Tap("DownButton");
    UntilFadeEnds();
    EXPECT_EQ(ViewUnder("Room"), "Room3") << "the down button answers again";
}

TEST_F(NavigationTest, StartUpMarksTheGameAndStartsInRoomOneWithTheTutorialWhenNew) {
    UserData::SetFlag("TutorialFinish", false);
    UserData::nowRoomNumber = 6;  // left from an earlier visit: not kept without "IsHint"
    StartPlayScreen();
    EXPECT_TRUE(UserData::GetFlag("GameStart"));
    EXPECT_TRUE(Sound::BGM.count("game"));
    EXPECT_EQ(UserData::nowRoomNumber, 1);
    EXPECT_EQ(ViewUnder("Room"), "Room1");
    EXPECT_EQ(TextOf("RoomName"), "地下1F:倉庫");
    EXPECT_EQ(ViewUnder("Popup"), "Popup_Tutorial1");
    EXPECT_TRUE(UserData::showPopup);
}

TEST_F(NavigationTest, DetailOpensAboveTheRoomAndTheDownButtonClosesIt) {
    GameManager* manager = StartPlayScreen();
    manager->ShowDetail("Box");
    UntilFadeEnds();
    LetViewStart();
    EXPECT_EQ(ViewUnder("Detail"), "Detail_Box");
    EXPECT_EQ(ViewUnder("Room"), "Room1") << "the room stays beneath";
    EXPECT_TRUE(UserData::isDetail);
    EXPECT_TRUE(Active("DownButton"));

    // Puts a text on the message line so that closing the detail has something to hide.
    manager->ShowTapText("OnClickBase");
    Tap("DownButton");
    UntilFadeEnds();
    // Needed before the checks: a StandInView writes isDetail and asks for its arrows only in its
    // start-up.
    LetViewStart();
    EXPECT_EQ(ViewUnder("Detail"), "");
    EXPECT_FALSE(UserData::isDetail);
    EXPECT_FALSE(Active("TextArea")) << "closing a detail hides the text";
    EXPECT_FALSE(Active("DownButton")) << "room 1 asks for no arrows";
    auto* room = Node("Room1")->GetComponent<StandInView>();
    ASSERT_NE(room, nullptr);
    // `starts` counts the start-ups of one component, so a kept room that was started again would
    // read 2.
    EXPECT_EQ(room->starts, 1) << "a fresh room, rebuilt from its template";
}

// The bag-full popup does not stop the arrows: they stay and answer.
TEST_F(NavigationTest, DownButtonInADetailWaitsForTheItemPopupButClosesTheBagFullPopup) {
    GameManager* manager = StartPlayScreen();
    manager->ShowDetail("Box");
    UntilFadeEnds();
    LetViewStart();

    manager->GetItem(1, true);  // the item-get popup
    LetViewStart();
    EXPECT_FALSE(Active("DownButton")) << "hidden while the item-get popup is up: it would not answer";
    // Called directly because the button is hidden and Tap needs an active node; the guard in the
    // handler is what is tested.
    manager->OnClickDownButton();
    UntilFadeEnds();
    EXPECT_EQ(ViewUnder("Detail"), "Detail_Box") << "ignored while the item-get popup is up";

    Tap("ButtonClose");
    Steps(1);
    EXPECT_TRUE(Active("DownButton")) << "back with the popup gone";
    // Opens the bag-full popup although the bag holds a single item, so the bag need not be filled
    // first.
    manager->IsItemMax();
    LetViewStart();
    ASSERT_EQ(ViewUnder("Popup"), "Popup_ItemMax");
    Tap("DownButton");
    UntilFadeEnds();
    EXPECT_EQ(ViewUnder("Detail"), "");
    EXPECT_EQ(ViewUnder("Popup"), "");
}

// A bright button answers. While the item-get or tutorial popup is up the
// bar's buttons would not, so they are dimmed and a tap changes nothing;
// with the popup gone they are bright and answer again. (The album covers
// the bar with its own.)
TEST_F(NavigationTest, BarButtonsAreDimmedAndStillWhileAPopupIsUp) {
    GameManager* manager = StartPlayScreen();
    const char* const bar[] = {"HintButton", "ButtonCamera", "ButtonAlbum"};
    // The default Color counts as bright, and any other tint on the button's image as dimmed.
    auto dimmed = [&](const char* name) { return ImageOf(Node(name))->color != engine::Color{}; };
    const std::pair<std::string, std::function<void()>> popups[] = {
        {"Popup_GetItem", [&] { manager->GetItem(1, true); }},
        {"Popup_Tutorial1", [&] { manager->OpenPopupTutorial(); }},
    };
    for (const auto& [popup, open] : popups) {
        SCOPED_TRACE(popup);
        // On the second pass this also proves that closing the first popup made the buttons bright
        // again.
        for (const char* name : bar) EXPECT_FALSE(dimmed(name)) << name << " before the popup";
        open();
        LetViewStart();
        ASSERT_EQ(ViewUnder("Popup"), popup);
        for (const char* name : bar) {
            EXPECT_TRUE(dimmed(name)) << name;
            Tap(name);
            UntilFadeEnds();
            EXPECT_EQ(world().sceneName(), "GameScene") << name;
            EXPECT_EQ(ViewUnder("Popup"), popup) << name;
            EXPECT_FALSE(Active("ShutterFlash")) << name << ": no photo";
        }
        manager->HidePopup();
        Steps(1);
    }
    for (const char* name : bar) EXPECT_FALSE(dimmed(name)) << name << " after the popups";
    Seconds(1);  // past the navigation lock
    // The same tap that did nothing under the popups now changes the scene, which shows that the
    // popup had stopped it and not a dead button.
    Tap("HintButton");
    UntilFadeEnds();
    EXPECT_EQ(world().sceneName(), "HintScene");
}

}  // namespace
}  // namespace playtest
