#pragma once
// Shared ground of the room tests: the play screen of the game with the real
// rooms 1 to 4 (the play-screen tests stand in simpler ones), driven by taps
// as a player gives them.
#include <string>
#include <vector>

#include "tests/play/PlayFixture.h"

namespace roomtest {

class RoomTest : public playtest::PlayTest {
protected:
    void SetUp() override;

    // The play screen, started in room `room` (as after a return from the
    // hint screen, the only way the screen starts elsewhere than room 1).
    void StartIn(int room);
    // The next run of the game: the save stays, everything else starts anew.
    void Restart(int room = 1);

    // A tap on the named node, then the frames until any fade it starts is
    // over and the new view takes taps (its blind time has passed).
    void TapAndSettle(const std::string& name);
    // A tap and a second of play: long enough for a node to take taps again.
    void TapAndWait(const std::string& name);
    void OpenDetail(const std::string& detailName);

    // An empty save with only these flags (and the tutorial done), for a
    // table of cases that each start from their own save.
    void FreshSave(const std::vector<std::string>& flags);

    // Puts an item into the bag (no popup) and selects it.
    void Select(int item);
    // Fills the bag with six items the rooms here never ask for.
    void FillBag();

    // The message line's text while it is shown, "" otherwise.
    std::string TapText() const;
    // The number of the room now under the room layer ("Room3" -> 3), 0 for none.
    int RoomShown() const;
    std::string DetailShown() const { return ViewUnder("Detail"); }
    bool InBag(int item) const;
};

// The source SVG of a sprite ("Images/<atlas>/<sprite>"), for tests that read
// a clue out of its art.
std::string ArtSource(const std::string& atlas, const std::string& sprite);

}  // namespace roomtest
