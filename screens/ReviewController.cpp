/*
 * Handles the review popup's two buttons, bound by name in the constructor; either one hides the
 * popup.
 */
#include "screens/ReviewController.h"

#include "frame/UserData.h"
#include "services/URL.h"

ENGINE_REGISTER_COMPONENT(ReviewController);

ReviewController::ReviewController() : PopupController({{"Text", "Popups.Review.text"}}) {
    BindOp("OnClickButtonReview", [this] { OnClickButtonReview(); });
    BindOp("OnClickButtonNotShow", [this] { OnClickButtonNotShow(); });
}

void ReviewController::OnClickButtonReview() {
    URL::Open(URL::GetStoreURL());
    Hide();
}

void ReviewController::OnClickButtonNotShow() {
    // Set only by this button; the review button does not set it.
    UserData::SetGetNoReviewPopup(true);
    Hide();
}
