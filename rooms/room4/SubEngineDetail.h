#pragma once
// The three sub-engines of the power room are one design: a slot that takes
// one stone plate, shows it, and lets its mark glow. They differ only in the
// plate, the flag and the text (SubEngine below); each registers its own
// controller name for its template.
#include <cstdint>
#include <string>
#include <vector>

#include "rooms/RoomController.h"

class SubEngineDetail : public RoomControllerBase {
public:
    struct SubEngine {
        int32_t plate = 0;                // the stone plate this slot takes
        std::vector<int32_t> otherPlates;  // the plates of the other two slots
        std::string flag;                  // set once the plate is in
        std::string text;                  // the text of a placed plate
    };

    // The tap on the slot; the controllers name it UseItemStonePlate1..3.
    void PlacePlate();
    // The glow over the plate's mark, one second after placing.
    void MarkShine();

protected:
    SubEngineDetail(SubEngine subEngine);
    std::vector<Tap> Taps() override;
    std::vector<FlagRule> Rules() const override;

private:
    SubEngine subEngine_;
};

template <class Derived>
using SubEngineController = RoomController<Derived, SubEngineDetail>;
