#include "rooms/room6/Room6Controller.h"

#include "frame/UserData.h"
#include "play/GameManager.h"

ENGINE_REGISTER_COMPONENT(Room6Controller);

namespace {
constexpr int32_t kLaserGun = 9;
constexpr int32_t kSaturn = 10;
// Where the Saturn lands; a later visit puts it there at once, a hair further
// back so that it lies behind what stands on the floor.
const engine::Vec3 kSaturnFalling{186, -300, -14};
const engine::Vec3 kSaturnOnTheFloor{186, -300, -16};
}  // namespace

std::vector<Room6Controller::Tap> Room6Controller::Taps() {
    return {
        {"FloorDoor", Open("FloorDoor")},
        {"WindowRight", Open("Telescope")},
        {"Chain", [this] { UseItemLaserGun(); }},
        {"Saturn", [this] { GetItemSaturn(); }},
    };
}

// The Saturn lies where it fell on every later visit; the drop plays once.
void Room6Controller::ChangeImagesByFlag() {
    if (Flag("UseItemLaserGun")) GO("Saturn")->localPosition = kSaturnOnTheFloor;
    RoomControllerBase::ChangeImagesByFlag();
}

std::vector<Room6Controller::FlagRule> Room6Controller::Rules() const {
    return {{.flag = "GetItemSaturn", .hide = {"Saturn"}}};
}

// Only the laser gun cuts the chain; anything else is ignored without a word.
void Room6Controller::UseItemLaserGun() {
    if (Flag("UseItemLaserGun") || UserData::selectedItem != kLaserGun) return;
    gameManager->UseItem(false);
    SetFlag("UseItemLaserGun");
    PlaySE("laser");
    SaturnDropAnimation();
}

// Half a second of fall; it does not lock the room, so the Saturn can be
// taken before it lands.
void Room6Controller::SaturnDropAnimation() { MoveTo("Saturn", kSaturnFalling, 0.5); }

void Room6Controller::GetItemSaturn() {
    if (!Flag("UseItemLaserGun")) return;  // still hanging out of reach
    TakeItem(kSaturn, "GetItemSaturn");
}
