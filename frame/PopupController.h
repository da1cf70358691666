#pragma once
// The start-up every popup shares. A popup is a template under
// "Prefabs/Popup/" instantiated under a screen's popup layer; its root
// carries a controller on PopupController<Derived>. One frame after the popup
// is shown, this base:
//   1. takes the popup's nodes into the class's own static map popupGO (and
//      starts a fresh registry, so the next walk never adds to it)
//   2. puts the text of the current language (frame/Texts.h) on every node
//      the constructor names
//   3. runs OnOpen(), for what is particular to the popup (the item shown,
//      the album's photos, ...)
// "Hide" is bound for the popup's close button and destroys the popup; a
// popup that also clears some state overrides Hide and calls the base's.
//
//   class ItemMaxController : public PopupController<ItemMaxController> {
//       ENGINE_COMPONENT(ItemMaxController)
//   public:
//       ItemMaxController()
//           : PopupController({{"Text", "Popups.ItemMax.text"}}) {}
//   };
//   ENGINE_REGISTER_COMPONENT(ItemMaxController);
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/LayoutController.h"
#include "frame/ObjectController.h"

class PopupControllerBase : public LayoutController {
public:
    // A node of the popup and the key of its text.
    struct LanguageText {
        std::string node;
        std::string key;
    };

    engine::Task OnActiveLayout() override;
    // Closes the popup: it destroys its own node.
    virtual void Hide();

protected:
    explicit PopupControllerBase(std::vector<LanguageText> texts = {});

    // After the node map and the texts.
    virtual void OnOpen() {}
    // The class's static node map (PopupController below provides it).
    virtual NodeMapPtr& ClassNodes() = 0;
    // A node of the popup by name; a name the template lacks is a content error.
    engine::Node* GO(const std::string& name) { return ClassNodes()->Get(name); }

private:
    std::vector<LanguageText> texts_;
};

template <class Derived>
class PopupController : public PopupControllerBase {
public:
    // The node map of the live popup of this class.
    static inline NodeMapPtr popupGO = std::make_shared<NodeMap>();

protected:
    using PopupControllerBase::PopupControllerBase;
    NodeMapPtr& ClassNodes() override { return popupGO; }
};
