#pragma once
// The view out of the bedroom's window: the plain night sky, or, through the
// telescope, the planet whose craters carry the mystery circle's letters.
// Closing it returns to the room.
#include "engine/Registry.h"
#include "rooms/RoomController.h"

class DetailPlanetController : public RoomController<DetailPlanetController> {
    ENGINE_COMPONENT(DetailPlanetController)
public:
    DetailPlanetController() : RoomController(Detail()) {}

    // The plain window while the telescope is missing, else the planet on black.
    void ChangeImagesByFlag() override {
        if (!Flag("UseItemTelescope")) {
            SetActive("Window", true);
            return;
        }
        SetActive("Planet", true);
        SetColor("DetailBase", {0, 0, 0, 1});
    }

protected:
    std::vector<Tap> Taps() override { return {CloseButton()}; }
};
