#pragma once
// The clue album ("Popup_Album"): the photos of the camera in a grid of
// twelve frames. A tap on a photo shows it large; a tap on a second one shows
// the two side by side (the newer on the right), so clues of two rooms can be
// read together; a tap on a photo shown shows it alone. "ButtonDelete"
// deletes the photo last tapped. A photo whose file is missing or damaged
// shows an empty frame and can still be deleted.
//
// Opened by the camera when the album is full (`replacing` is the new photo,
// already written, shown large): the player taps the photo the new one
// replaces; closing instead gives the new photo up.
//
// Over everything but the fade: while it is open no tap reaches the screen
// beneath, and the play screen's popup mark is set.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Registry.h"
#include "engine/Resources.h"
#include "frame/PopupController.h"

class AlbumController : public PopupController<AlbumController> {
    ENGINE_COMPONENT(AlbumController)
public:
    AlbumController();
    // The photo the next album opened is to place, 0 for a plain album.
    static int32_t nextReplacement;

    void OnClickFrame(int32_t slot);
    void OnClickButtonDelete();
    void Hide() override;

    int32_t replacing = 0;
    std::vector<int32_t> shown;  // slots shown large, older first (at most two)
    int32_t selected = 0;        // the slot last tapped, 0: none

protected:
    void OnOpen() override;
    void OnDestroy() override;

private:
    void Refresh();
    // The pictures of the photos in the album (and the one waiting to be
    // placed), by photo number, each read from its file once while the album
    // is open; nullptr for one that cannot be read.
    std::map<int32_t, engine::SpritePtr> pictures_;
};
