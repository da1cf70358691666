// The dining room's microwave. It needs the button item; then its door
// opens, the cold meat bun goes in and comes out warm 4.2 s later. The view
// cannot be left while it warms. "UseItemMeatBun" is saved when the bun goes
// in, so a game closed meanwhile finds the warm bun ready.
#include "engine/Registry.h"
#include "frame/NodeParts.h"
#include "frame/UserData.h"
#include "play/GameManager.h"
#include "rooms/RoomController.h"

class DetailMicrowaveController : public RoomController<DetailMicrowaveController> {
    ENGINE_COMPONENT(DetailMicrowaveController)
public:
    DetailMicrowaveController() : RoomController(Detail()) {}

    void UseItemButton() {
        ApplyItem({.item = Item::Button, .flag = "UseItemButton", .beforeText = "UseItemButtonBefore", .sound = "mono_in"});
    }

    // Without its button the microwave does nothing at all. Only this tap
    // opens the door; only the warming closes it.
    void OnClickDoor() {
        if (!Flag("UseItemButton")) return;
        SetActive("DoorClose", false);
        SetActive("DoorOpen", true);
        if (!Flag("UseItemMeatBun")) SetActive("MeatBunCollider", true);
    }

    // Any other item is ignored.
    void UseItemMeatBun() {
        if (!Selected(Item::ColdMeatBun)) return;
        gameManager->UseItem(false);
        SetFlag("UseItemMeatBun");
        PlaySE("mono_in");
        MeatBunAnimation();
    }

    // The timer on the front counts the seconds left down to 0:00.
    void MeatBunAnimation() {
        Animate({
            {0,
             [this] {
                 SetActive("MeatBun1", true);
                 SetActive("MeatBunCollider", false);
                 ShowTimer(4);
             }},
            {1,
             [this] {
                 Swap("DoorOpen", "DoorClose");
                 ShowTimer(3);
             }},
            {1,
             [this] {
                 Swap("MeatBun1", "MeatBun2");
                 ShowTimer(2);
             }},
            {1, [this] { ShowTimer(1); }},
            {1, [this] { Swap("MeatBun2", "MeatBun3"); }},
            {0.2,
             [this] {
                 ShowTimer(0);
                 ShowTapText("UseItemMeatBun");
             }},
        });
    }

    void GetItemHotMeatBun() { TakeItem(Item::WarmMeatBun, "GetItemHotMeatBun"); }

protected:
    std::vector<Tap> Taps() override {
        return {
            CloseButton(/*lockedByAnimation=*/true),
            {"Button1", [this] { UseItemButton(); }},
            {"DoorClose",
             [this] {
                 if (!UserData::isAnimation) OnClickDoor();
             }},
            {"MeatBunCollider", [this] { UseItemMeatBun(); }},
            {"MeatBun3", [this] { GetItemHotMeatBun(); }},
        };
    }

    // The door is not among them: the view always opens with the door shut.
    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "UseItemButton", .hide = {"Button1"}, .show = {"Button2"}},
            {.flag = "UseItemMeatBun", .show = {"MeatBun3"}},
            {.flag = "GetItemHotMeatBun", .hide = {"MeatBun3"}},
        };
    }
    std::vector<std::string> UsedNodes() const override { return {"DoorOpen", "MeatBun1", "MeatBun2", "Timer"}; }

private:
    void ShowTimer(int seconds) { TextOf(GO("Timer"))->text = "0:0" + std::to_string(seconds); }
    void Swap(const std::string& hide, const std::string& show) {
        SetActive(hide, false);
        SetActive(show, true);
    }
};
ENGINE_REGISTER_COMPONENT(DetailMicrowaveController);
