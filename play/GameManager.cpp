/*
 * Runs the play screen: it finds the layer nodes by name, builds the current room from its
 * template, and swaps rooms and detail views behind a fade. Awake resolves the nodes that
 * OnActiveLayout needs to prepare the bag and build the first room; Update then counts down the
 * navigation lock and keeps the buttons in step with the popup mark. The room number and the
 * detail, popup and animation marks live in UserData, so they outlast the nodes of a room. The
 * navigation handlers check the marks first, then set the lock and start the change.
 */
#include "play/GameManager.h"

#include <nlohmann/json.hpp>

#include "engine/Errors.h"
#include "engine/World.h"
#include "engine/components/Button.h"
#include "frame/BlackOutController.h"
#include "frame/Texts.h"
#include "frame/NodeParts.h"
#include "frame/PhotoStore.h"
#include "frame/Sound.h"
#include "frame/UserData.h"
#include "play/ShipMap.h"
#include "services/AdController.h"

ENGINE_REGISTER_COMPONENT(GameManager);

bool GameManager::isPushReload = false;
std::shared_ptr<AtlasSprite> GameManager::atlasSprite0;
std::shared_ptr<AtlasSprite> GameManager::atlasSprite1;
std::shared_ptr<AtlasSprite> GameManager::atlasSprite2;
std::shared_ptr<AtlasSprite> GameManager::atlasSprite4;
std::shared_ptr<AtlasSprite> GameManager::iconAtlasSprite;

std::string GameManager::RoomName(int32_t room) {
    const RoomRow* row = ShipMap::Find(room);
    return row ? Texts::Get(row->nameText) : "";
}

namespace {

constexpr const char* kTutorialPopup = "Prefabs/Popup/Popup_Tutorial1";

// Depth first, the first match wins, and the start node itself is not tested; FindInWorld
// therefore compares each root before descending. Two nodes of one name resolve to the one met
// first.
engine::Node* FindBelow(engine::Node* node, const std::string& name) {
    for (engine::Node* child : node->children()) {
        if (child->name() == name) return child;
        if (engine::Node* found = FindBelow(child, name)) return found;
    }
    return nullptr;
}

// A node of the play screen's scene by name, inactive ones included. Nodes
// kept across scenes (fade layer, sounds, adverts) are not the screen's.
engine::Node* FindInWorld(const std::string& name) {
    for (engine::Node* root : engine::World::Current()->roots()) {
        if (root->persistent()) continue;
        if (root->name() == name) return root;
        if (engine::Node* found = FindBelow(root, name)) return found;
    }
    throw engine::ContentError("the play screen has no node " + name);
}


std::string RoomPath(int32_t roomNumber, const std::string& name) {
    return "Prefabs/Room" + std::to_string(roomNumber) + "/" + name;
}

// Runs a finish action behind the fade. The fade always comes back, even when
// the new view cannot be built, so a content error never leaves the screen black.
// `needs`: the templates it builds, which may still be downloading.
void BehindFade(const char* what, std::function<void()> action, std::vector<std::string> needs = {}) {
    // `what` is kept as a bare pointer until the screen is black, so callers must pass text that
    // lives that long; here they pass literals.
    BlackOutController::ToBlack([what, action = std::move(action)] {
        engine::World::Guard(what, action);
        BlackOutController::FromBlack();
    }, std::move(needs));
}

}  // namespace

GameManager::GameManager() {
    BindOp("OnClickLeftButton", [this] { OnClickLeftButton(); });
    BindOp("OnClickRightButton", [this] { OnClickRightButton(); });
    BindOp("OnClickDownButton", [this] { OnClickDownButton(); });
    BindOp("OnClickHintButton", [this] { OnClickHintButton(); });
    BindOp("OnClickCameraButton", [this] { OnClickCameraButton(); });
    BindOp("OnClickAlbumButton", [this] { OnClickAlbumButton(); });
    BindOp("HideTapText", [this] { HideTapText(); });
    BindOp("HidePopup", [this] { HidePopup(); });
    BindOp("OpenPopupTutorial", [this] { OpenPopupTutorial(); });
    BindOp("SetGameOver", [this] { SetGameOver(); });
}

void GameManager::Configure(const nlohmann::json& f) {
    names_.room = f.value("room", names_.room);
    names_.detail = f.value("detail", names_.detail);
    names_.popup = f.value("popup", names_.popup);
    if (f.contains("dimmedButton")) dimmedButton_ = engine::ReadColor(f["dimmedButton"], dimmedButton_);
    names_.itemSetting = f.value("itemSetting", names_.itemSetting);
    names_.tapTextSetting = f.value("tapTextSetting", names_.tapTextSetting);
    if (f.contains("itemButtons")) {
        const auto& list = f["itemButtons"];
        if (!list.is_array() || list.size() != 6)
            throw engine::ContentError("GameManager: itemButtons must name the six bag slots");
        // The list counts from 0 and the slots from 1, so its first name goes to slot 1 and its
        // sixth to slot 6; entry 0 of the array stays empty.
        for (size_t i = 0; i < 6; ++i) names_.itemButtons[i + 1] = list[i].get<std::string>();
    }
}

// Looks up the names as they stand now, so names from the layout count only if Configure ran
// before. A missing node, ItemSetting or TapTextSetting throws here, not at first use.
void GameManager::Awake() {
    room = FindInWorld(names_.room)->handle();
    detail = FindInWorld(names_.detail)->handle();
    popup = FindInWorld(names_.popup)->handle();
    for (int32_t n = 1; n <= maxItemCount; ++n) itemButton[n] = FindInWorld(names_.itemButtons[n])->handle();
    itemSetting = FindInWorld(names_.itemSetting)->GetComponent<ItemSetting>();
    tapTextSetting = FindInWorld(names_.tapTextSetting)->GetComponent<TapTextSetting>();
    if (!itemSetting) throw engine::ContentError("the node " + names_.itemSetting + " has no ItemSetting");
    if (!tapTextSetting) throw engine::ContentError("the node " + names_.tapTextSetting + " has no TapTextSetting");
}

GameManager* GameManager::FindInScene() {
    engine::Node* n = engine::World::Current()->FindByName("GameManager");
    return n ? n->GetComponent<GameManager>() : nullptr;
}

engine::Task GameManager::OnActiveLayout() {
    UserData::SetFlag("GameStart", true);
    Sound::StopAllSound();
    Sound::PlayBGM("game", 1);

    // Filled before its first reader: the room name just below, then the arrows and bar buttons in
    // SetArrow and FollowPopup.
    GO = ObjectController::TakeAllGameObject(FindInWorld("CanvasUI"));

    atlasSprite0 = std::make_shared<AtlasSprite>("Images/Common_Texture", true);
    atlasSprite1 = std::make_shared<AtlasSprite>("Images/Room_Texture1", true);
    atlasSprite2 = std::make_shared<AtlasSprite>("Images/Room_Texture2", true);
    atlasSprite4 = std::make_shared<AtlasSprite>("Images/Room_Texture4", true);
    iconAtlasSprite = std::make_shared<AtlasSprite>("Images/Item_Texture", true);

    messageLine.Attach();
    roomNameTM = TextOf(GO->Get("RoomName"));

    for (int32_t n = 1; n <= maxItemCount; ++n) AddButtonEvent(itemButton[n].get(), n);
    bag.Repair();

    // A popup open when the screen was left (the hint button fades out while
    // the bag still takes taps) went with the old screen; its mark must not
    // stay and lock the buttons of this one.
    UserData::showPopup = false;
    // This has to follow the clearing of the mark: OpenPopupTutorial sets it again, and clearing
    // it afterwards would leave the buttons live under the tutorial.
    if (!UserData::GetFlag("TutorialFinish")) OpenPopupTutorial();
    FirstRoom();
    SetRoom();
    SetItemBagImage();
    PhotoStore::Prune();  // files a crash or an erase left behind

    if (UserData::GetInt("showHintCount") > 2) {
        AdController::ShowInterstitial();
        UserData::SetInt("showHintCount", 0);
    }
    AdController::ShowBottomBanner();
    AdController::ShowTopBanner();
    AdController::HideRectangleBanner();
    AdController::HideCompanyBanner();
    co_return;
}

void GameManager::Update() {
    // The lock runs only while isPushReload is set and is refilled when it ends, so the next press
    // gets the full time. With steps of 0.2 s, 0.7 falls to 0.5, 0.3, 0.1 and then below zero, and
    // the fourth update unlocks.
    if (isPushReload) {
        pastTime -= static_cast<float>(engine::World::Current()->clock().deltaTime());
        if (pastTime < 0) {
            pastTime = kNavigationLock;
            isPushReload = false;
        }
    }
    FollowPopup();
    if (UserData::GetFlag("pause")) {
        if (UserData::GetInt("PausedCount") > 2) {
            AdController::ShowInterstitial();
            UserData::SetInt("PausedCount", 0);
        }
        UserData::SetFlag("pause", false);
    }
}

// --- rooms and detail views ---------------------------------------------------

void GameManager::FirstRoom() {
    // Read and then cleared, so the mark serves one return only; a later start without it begins
    // in room 1. Returning with room 4 stays in 4, while 0 or 11 falls back to 1.
    const bool back = UserData::GetFlag("IsHint");
    UserData::SetFlag("IsHint", false);
    // Back from the hint screen: the same room, if this run has been in one
    // (the hint screen may have been reached without the play screen).
    const int32_t n = UserData::nowRoomNumber;
    if (!back || n < 1 || n > 10) UserData::nowRoomNumber = 1;
}

// Adds the room to its layer without emptying it first. ChangeRoom and HideDetail destroy the old
// children before calling this; otherwise two rooms would lie on top of each other.
void GameManager::SetRoom() {
    const int32_t n = UserData::nowRoomNumber;
    // A room of the ship that cannot be built leaves a play screen nobody
    // can play on.
    engine::World& world = *engine::World::Current();
    world.Require([&] { return world.Instantiate(RoomPath(n, "Room" + std::to_string(n)), room.get()); });
    roomNameTM->text = RoomName(n);
}

// The swap waits for black, by which time the screen may be gone; the Ref then reads as empty and
// the action does nothing, though the fade still clears.
void GameManager::ChangeRoom(int32_t _roomNumber) {
    engine::Ref<GameManager> self(this);
    BehindFade("ChangeRoom", [self, _roomNumber] {
        if (!self) return;
        engine::World::Current()->DestroyChildren(self->room.get());
        UserData::nowRoomNumber = _roomNumber;
        // Left true from the room just destroyed, this mark would keep navigation, the camera and
        // the album blocked in the new one.
        UserData::isAnimation = false;
        self->SetRoom();
    }, {RoomPath(_roomNumber, "Room" + std::to_string(_roomNumber))});
}

void GameManager::ShowDetail(const std::string& _detailName) {
    engine::Ref<GameManager> self(this);
    BehindFade("ShowDetail", [self, _detailName] {
        if (!self) return;
        engine::World::Current()->DestroyChildren(self->detail.get());
        engine::World::Current()->Instantiate(RoomPath(UserData::nowRoomNumber, "Detail_" + _detailName),
                                              self->detail.get());
    }, {RoomPath(UserData::nowRoomNumber, "Detail_" + _detailName)});
}

// Destroys the room along with the detail view and builds it again from its template, so the room
// starts from newly made nodes and not from the state its old ones held.
void GameManager::HideDetail() {
    engine::Ref<GameManager> self(this);
    BehindFade("HideDetail", [self] {
        if (!self) return;
        engine::World::Current()->DestroyChildren(self->detail.get());
        engine::World::Current()->DestroyChildren(self->room.get());
        UserData::isDetail = false;  // before the room is built, so nothing reads a stale view
        self->SetRoom();
        self->HideTapText();
    });
}

// Inside a detail view the request shrinks to the down arrow, the way out: "LR" shows down alone
// and only "N" shows none. In a room, a string not listed leaves the arrows as they were.
void GameManager::SetArrow(const std::string& _arrow) {
    auto show = [this](bool left, bool right, bool down) {
        GO->Get("LeftButton")->SetActive(left);
        GO->Get("RightButton")->SetActive(right);
        GO->Get("DownButton")->SetActive(down);
    };
    if (UserData::isDetail) {
        if (_arrow == "N") show(false, false, false);
        else show(false, false, true);
    } else if (_arrow == "L") show(true, false, false);
    else if (_arrow == "R") show(false, true, false);
    else if (_arrow == "LR") show(true, true, false);
    else if (_arrow == "BL") show(true, false, true);
    else if (_arrow == "BR") show(false, true, true);
    else if (_arrow == "A") show(true, true, true);
    else if (_arrow == "B") show(false, false, true);
    else if (_arrow == "N") show(false, false, false);
    arrowsSet_ = true;
    FollowPopup();
}

// Called on every update and from SetArrow, so arrows set while a popup is up hide at once. It
// switches ArrowButton and not the three arrows, so the choice made for them is kept for when the
// popup closes.
void GameManager::FollowPopup() {
    const bool popupUp = UserData::showPopup;
    if (arrowsSet_) GO->Get("ArrowButton")->SetActive(!popupUp);
    for (const char* name : kBarButtons) {
        engine::Node* node = GO->Get(name);
        auto* button = node->GetComponent<engine::Button>();
        if (!button) throw engine::ContentError(std::string("the bar's ") + name + " has no Button");
        // Equal values mean the button is out of step: popup up and button live, or popup gone and
        // button dead. State and colour are thus written only on a change.
        if (button->interactable != popupUp) continue;  // already as it should be
        button->interactable = !popupUp;
        ImageOf(node)->color = popupUp ? dimmedButton_ : engine::Color{};
    }
}

void GameManager::SetGameOver() { ChangeScene("GameOverScene"); }

// --- interface buttons --------------------------------------------------------

bool GameManager::NavigationBlocked() const {
    return UserData::showPopup || isPushReload || UserData::isAnimation || BlackOutController::isBlackOuting;
}

void GameManager::OnClickLeftButton() {
    if (NavigationBlocked()) return;
    isPushReload = true;
    Sound::PlaySE("pyoko", 1);
    UserData::nowRoomNumber -= 1;
    ChangeRoom(UserData::nowRoomNumber);
}

void GameManager::OnClickRightButton() {
    if (NavigationBlocked()) return;
    isPushReload = true;
    Sound::PlaySE("pyoko", 1);
    UserData::nowRoomNumber += 1;
    ChangeRoom(UserData::nowRoomNumber);
}

void GameManager::OnClickDownButton() {
    if (NavigationBlocked()) return;
    isPushReload = true;
    Sound::PlaySE("pyoko", 1);
    if (UserData::isDetail) {
        HideDetail();
        HidePopup();
        return;
    }
    // A room with none below has 0 here, and a number the map lacks is treated the same; the tap
    // then only sounds and starts the lock.
    const RoomRow* here = ShipMap::Find(UserData::nowRoomNumber);
    if (const int32_t below = here ? here->below : 0) {
        UserData::nowRoomNumber = below;
        ChangeRoom(below);
    }
}

void GameManager::OnClickHintButton() {
    if (NavigationBlocked()) return;
    isPushReload = true;
    Sound::PlaySE("pyoko", 1);
    ChangeScene("HintScene");
}

// --- popups -----------------------------------------------------------------

void GameManager::OpenPopupTutorial() {
    engine::World::Current()->Instantiate(kTutorialPopup, popup.get());
    UserData::showPopup = true;
}

void GameManager::HidePopup() {
    // The nodes and the mark go together: a mark left true would keep the navigation blocked with
    // nothing on screen to close.
    engine::World::Current()->DestroyChildren(popup.get());
    UserData::showPopup = false;
}

// --- the bag ----------------------------------------------------------------

void GameManager::AddButtonEvent(engine::Node* _button, int32_t _buttonNumber) {
    if (!_button) throw engine::ContentError("bag slot " + std::to_string(_buttonNumber) + " has no button node");
    auto* button = _button->GetComponent<engine::Button>();
    // A slot without a Button gets one. The handler is assigned, not added, so a second call for
    // the same slot replaces the first.
    if (!button) button = _button->AddComponent<engine::Button>();
    engine::Ref<GameManager> self(this);
    button->onClick = [self, _buttonNumber] {
        if (self) self->OnClickItemBag(_buttonNumber);
    };
}
