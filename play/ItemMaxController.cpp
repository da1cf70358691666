// The bag-full popup: says that no more items fit, until its close button.
#include "engine/Registry.h"
#include "frame/PopupController.h"

class ItemMaxController : public PopupController<ItemMaxController> {
    ENGINE_COMPONENT(ItemMaxController)
public:
    ItemMaxController()
        : PopupController({{"Text", "アイテムがいっぱいで\n入手できません", "Items are full and can not be obtained"}}) {}
};
ENGINE_REGISTER_COMPONENT(ItemMaxController);
