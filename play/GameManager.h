#pragma once
// The play screen ("GameScene"), on the node "GameManager": it owns the room
// layer, the detail layer above it, the popup layer above that, and the fixed
// interface (room name, arrows, hint button, message line, the six-slot bag).
// Rooms and detail views call into it for navigation, messages and items;
// the message line (play/MessageLine.h) and the bag (play/ItemBag.h) are
// parts of their own that it owns and answers for.
//
// Room and detail templates are drawn centred on their layer, which sits in
// the middle of the play area: 750 x 700 units between the room-name bar and
// the message line, centred 120 units above the screen's centre. The down
// arrow covers the bottom centre of that area. A detail view's background
// should take taps (a HitArea) so that the room beneath gets none. Popups are
// placed on the screen's centre, above the room and the detail view, under
// the fixed interface.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/Math.h"
#include "engine/Registry.h"
#include "engine/components/Text.h"
#include "frame/AtlasSprite.h"
#include "frame/LayoutController.h"
#include "frame/ObjectController.h"
#include "play/Camera.h"
#include "play/ItemBag.h"
#include "play/MessageLine.h"
#include "play/ItemSetting.h"
#include "play/TapTextSetting.h"

class GameManager : public LayoutController {
    ENGINE_COMPONENT(GameManager)
public:
    GameManager();

    // --- set in the layout (node names, resolved when the screen is built)
    engine::NodeHandle room;    // parent of the current room
    engine::NodeHandle detail;  // parent of the open detail view
    engine::NodeHandle popup;   // parent of the popups
    std::array<engine::NodeHandle, 7> itemButton;  // 1..6: the bag slots; 0 unused
    engine::Ref<ItemSetting> itemSetting;
    engine::Ref<TapTextSetting> tapTextSetting;

    // --- taken at start-up
    NodeMapPtr GO = std::make_shared<NodeMap>();  // the interface nodes under "CanvasUI"
    engine::Ref<engine::Text> roomNameTM;

    // --- the parts of the screen
    MessageLine messageLine{*this};
    ItemBag bag{*this};
    Camera camera{*this};
    // Their state under the names the rest of the game knows it by.
    engine::Ref<engine::Text>& normalTapTM = messageLine.normalTapTM;
    engine::Ref<engine::Text>& iconTapTM = messageLine.iconTapTM;
    TapTextSettingBase& tapTextData = messageLine.tapTextData;
    std::string& baseId = messageLine.baseId;
    int32_t& tapTextCount = messageLine.tapTextCount;
    int32_t& popItemNumber = bag.popItemNumber;  // the item the item-get popup shows
    ItemSettingBase& itemData = bag.itemData;    // the last item looked up

    // The title-bar name of a room of the ship's map (play/ShipMap.h) in the
    // current language; empty for a number the map lacks.
    static std::string RoomName(int32_t room);
    float pastTime = 0.7f;  // seconds left of the navigation lock
    static constexpr float kNavigationLock = 0.7f;
    static constexpr int32_t maxItemCount = ItemBag::kSlots;

    // A navigation or hint button was pressed less than 0.7 s of play-screen
    // time ago. Survives scene changes.
    static bool isPushReload;
    // Sprite atlases of the rooms and items, loaded at every start of the screen.
    static std::shared_ptr<AtlasSprite> atlasSprite0;  // "Images/Common_Texture"
    static std::shared_ptr<AtlasSprite> atlasSprite1;  // "Images/Room_Texture1"
    static std::shared_ptr<AtlasSprite> atlasSprite2;  // "Images/Room_Texture2"
    // No "Images/Room_Texture3": no detail of rooms 5 to 7 cycles pictures.
    static std::shared_ptr<AtlasSprite> atlasSprite4;  // "Images/Room_Texture4"
    static std::shared_ptr<AtlasSprite> iconAtlasSprite;  // "Images/Item_Texture"

    // The play screen's controller on the active node "GameManager", or nullptr.
    static GameManager* FindInScene();

    void Configure(const nlohmann::json& fields) override;
    void Awake() override;
    void Update() override;
    engine::Task OnActiveLayout() override;

    // --- rooms and detail views
    void ChangeRoom(int32_t _roomNumber);
    void ShowDetail(const std::string& _detailName);
    void HideDetail();
    void SetArrow(const std::string& _arrow);
    void FirstRoom();
    void SetRoom();
    void SetGameOver();

    // --- interface buttons
    void OnClickLeftButton();
    void OnClickRightButton();
    void OnClickDownButton();
    void OnClickHintButton();
    void OnClickCameraButton() { camera.OnClickCameraButton(); }
    void OnClickAlbumButton() { camera.OnClickAlbumButton(); }

    // --- popups
    void OpenPopupTutorial();
    void HidePopup();

    // --- message line (MessageLine)
    void ShowTapText(const std::string& _textId) { messageLine.ShowTapText(_textId); }
    void HideTapText() { messageLine.HideTapText(); }
    void ChangeTapText(const std::string& _baseId) { messageLine.ChangeTapText(_baseId); }

    // --- the bag (ItemBag)
    // False when the bag had no room: nothing was stored.
    bool GetItem(int32_t _itemNumber, bool _showPopup) { return bag.GetItem(_itemNumber, _showPopup); }
    void IsItemMax() { bag.IsItemMax(); }
    void UseItem(bool lostItem) { bag.UseItem(lostItem); }
    void LostItem(int32_t itemNumber) { bag.LostItem(itemNumber); }
    void SetItemBagImage() { bag.SetItemBagImage(); }
    void AddButtonEvent(engine::Node* _button, int32_t _buttonNumber);
    void OnClickItemBag(int32_t _buttonNumber) { bag.OnClickItemBag(_buttonNumber); }
    void OpenPopup() { bag.OpenPopup(); }

private:
    // Navigation buttons answer only when no popup, lock, animation or fade is on.
    bool NavigationBlocked() const;
    // While an item, tutorial or album popup is up, the arrows and the bar's
    // buttons would not answer: the arrows a view asked for hide (they lie
    // over the popup's picture), the bar's buttons are dimmed and take no tap.
    void FollowPopup();
    bool arrowsSet_ = false;
    static constexpr const char* kBarButtons[] = {"HintButton", "ButtonCamera", "ButtonAlbum"};
    engine::Color dimmedButton_{0.45f, 0.45f, 0.5f, 1};  // the layout's "dimmedButton"

    struct LayoutNames {
        std::string room = "Room", detail = "Detail", popup = "Popup";
        std::string itemSetting = "ItemSetting", tapTextSetting = "TapTextSetting";
        std::array<std::string, 7> itemButtons{"", "ItemSlot_1", "ItemSlot_2", "ItemSlot_3",
                                               "ItemSlot_4", "ItemSlot_5", "ItemSlot_6"};
    } names_;
};
