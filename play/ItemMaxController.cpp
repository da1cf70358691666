// The bag-full popup: says that no more items fit, until its close button.
#include "engine/Registry.h"
#include "frame/PopupController.h"

class ItemMaxController : public PopupController<ItemMaxController> {
    ENGINE_COMPONENT(ItemMaxController)
public:
    ItemMaxController()
        : PopupController({{"Text", "Popups.ItemMax.text"}}) {}
};
ENGINE_REGISTER_COMPONENT(ItemMaxController);
