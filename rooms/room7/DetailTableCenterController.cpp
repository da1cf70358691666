#include "rooms/room7/DetailTableCenterController.h"

#include "frame/UserData.h"

ENGINE_REGISTER_COMPONENT(DetailTableCenterController);

namespace {
constexpr int32_t kColdMeatBun = 7;
constexpr int32_t kHotMeatBun = 8;
}  // namespace

void DetailTableCenterController::ChangeImagesByFlag() {
    static const char* const tables[] = {"Center", "Left", "Right"};
    if (UserData::tableNumber >= 1 && UserData::tableNumber <= 3) SetActive(tables[UserData::tableNumber - 1], true);
    RoomControllerBase::ChangeImagesByFlag();
}

// The cold bun is refused with a word and stays in the bag; any other item is
// ignored.
void DetailTableCenterController::UseItemHotMeatBun() {
    if (UserData::selectedItem == kColdMeatBun) {
        ShowTapText("UseItemHotMeatBunBefore");
        return;
    }
    ApplyItem({.item = kHotMeatBun, .flag = "UseItemHotMeatBun", .tapText = "UseItemHotMeatBun"});
}
