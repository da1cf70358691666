// The view out of the bedroom's window: the plain night sky, or, through the
// telescope, the planet whose craters carry the mystery circle's letters.
// Closing it returns to the room.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailPlanetController : public RoomController<DetailPlanetController> {
    ENGINE_COMPONENT(DetailPlanetController)
public:
    DetailPlanetController() : RoomController(Detail()) {}

    // The planet on black; a rule cannot tint, so this rule's half is here.
    void ChangeImagesByFlag() override {
        RoomControllerBase::ChangeImagesByFlag();
        if (Flag("UseItemTelescope")) SetColor("DetailBase", {0, 0, 0, 1});
    }

protected:
    std::vector<Tap> Taps() override { return {CloseButton()}; }
    std::vector<FlagRule> Rules() const override {
        return {
            {.unless = "UseItemTelescope", .show = {"Window"}},
            {.flag = "UseItemTelescope", .show = {"Planet"}},
        };
    }
    std::vector<std::string> UsedNodes() const override { return {"DetailBase"}; }
};
ENGINE_REGISTER_COMPONENT(DetailPlanetController);
