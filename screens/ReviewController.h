#pragma once
// The popup that asks for a store review every third title visit. Its
// buttons' words are texts of the layout, in the device's language.
#include "engine/Registry.h"
#include "frame/PopupController.h"
#include "frame/ObjectController.h"

class ReviewController : public PopupController<ReviewController> {
    ENGINE_COMPONENT(ReviewController)
public:
    ReviewController();

    void OnClickButtonReview();
    void OnClickButtonNotShow();
};
