#pragma once
// The play screen's camera ("ButtonCamera") and album button ("ButtonAlbum").
// A photo is a thumbnail of the view alone: the room layer and the detail
// layer above it, cut to the play area, without the banners, the bag, the
// popups or the message line. It is taken at the end of the frame of the tap,
// with a short white flash over the view ("ShutterFlash") and "shutter". The
// camera obeys the navigation buttons' guards but the lock: no photo while a
// popup is open, an animation runs or the screen fades. With the album full,
// the album opens and asks which photo the new one replaces.
#include <cstdint>

class GameManager;

class Camera {
public:
    explicit Camera(GameManager& screen) : screen_(screen) {}
    Camera(const Camera&) = delete;
    Camera& operator=(const Camera&) = delete;

    // Thumbnail size in pixels: the play area (750 x 700 units) at 0.4.
    static constexpr int kPhotoWidth = 300, kPhotoHeight = 280;
    static constexpr float kViewWidth = 750, kViewHeight = 700;

    void OnClickCameraButton();
    void OnClickAlbumButton();
    // Opens the album; `replacing` is a new photo waiting for a frame, or 0.
    void OpenAlbum(int32_t replacing);
    bool busy() const { return busy_; }

private:
    void Taken(int32_t photo, bool written);
    void Flash();
    GameManager& screen_;  // the owner: the camera lives and dies with it
    bool busy_ = false;    // a photo asked for and not yet written
};
