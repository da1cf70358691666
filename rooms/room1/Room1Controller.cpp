// Room 1, the storage room in the basement, where a new game starts. The
// only way out is the floor warp to room 3, which lights up once the power
// is on. The pedestal shows its buttons as its close-up left them.
#include <algorithm>
#include <string>

#include "engine/Registry.h"
#include "frame/NodeParts.h"
#include "frame/UserData.h"
#include "play/GameManager.h"
#include "rooms/RoomController.h"
#include "rooms/room1/ColourButtons.h"

class Room1Controller : public RoomController<Room1Controller> {
    ENGINE_COMPONENT(Room1Controller)
public:
    Room1Controller() : RoomController(Room()) {}

protected:
    std::vector<Tap> Taps() override {
        return {
            {"FloorSmallCircle2", Do(Go(3), Set("FirstVisitR3"), Play("door_open"))},
            {"ControlPanel", Open("ControlPanelR1")},
            {"MarkWall", Open("MarkWall")},
            {"PlasticBag", Open("PlasticBag")},
            {"WhiteCat", Say("OnClickWhiteCatR1")},
        };
    }

    std::vector<FlagRule> Rules() const override {
        return {
            {.flag = "ButtonPush", .hide = {"FloorSmallCircle1"}, .show = {"FloorSmallCircle2"}},
            {.flag = "FirstVisitR3", .hide = {"WhiteCat"}},  // the cat has moved on to room 3
            // the pedestal as its close-up leaves it: the covers off, the ring lit once solved
            {.flag = "ButtonChange", .show = {"PedestalButton1", "PedestalButton2", "PedestalButton3", "PedestalButton4"}},
            {.flag = "QuestClearChange", .show = {"PedestalRingLit"}},
        };
    }

    // The uncovered buttons in the colours they were left at.
    void ChangeImagesByFlag() override {
        RoomControllerBase::ChangeImagesByFlag();
        if (!Flag("ButtonChange")) return;
        const auto& atlas = GameManager::atlasSprite1;
        for (int32_t button = 1; button <= 4; ++button) {
            const int32_t value = std::max(1, UserData::GetFloorColorQuestAnswer(button));
            GraphicOf(GO("PedestalButton" + std::to_string(button)))
                ->SetSprite(atlas ? atlas->GetSprite(room1::ColourButtonSprite(button, value)) : nullptr);
        }
    }
};
ENGINE_REGISTER_COMPONENT(Room1Controller);
