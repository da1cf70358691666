#pragma once
// The one skeleton of every room and detail view of the ship.
//
// A room (or detail) controller sits on the root of its template; this base
// runs what they all share. One frame after the template is built, the
// start-up runs:
//   1. UserData::isDetail: false for a room, true for a detail
//   2. the template's nodes into the class's own static map roomGO
//   3. the play screen's GameManager into gameManager
//   4. gameManager->SetArrow: the room's code ("N", "B"), "" for a detail
//   5. the tap handlers of Taps(), in the listed order
//   6. RestorePuzzle() (the quest details put their cells back)
//   7. BeforeImages(), then ChangeImagesByFlag()
//   8. AfterStartUp()
// BeforeImages takes the steps a room does before its pictures are chosen (a
// first-visit flag, a flag cleared at every entry, an interrupted step rolled
// back); AfterStartUp those after them (a flag that must not change the
// pictures of this showing, an animation started).
//
// A controller says only what is particular to it (rooms/room1/ has one of
// each kind: a room, details with items, a quest detail):
//
//   class Room1Controller : public RoomController<Room1Controller> {
//       ENGINE_COMPONENT(Room1Controller)
//   public:
//       Room1Controller() : RoomController(Room("N")) {}
//   protected:
//       std::vector<Tap> Taps() override {
//           return {{"FloorSmallCircle2", [this] { GoToRoom(3); SetFlag("FirstVisitR3"); }},
//                   {"ControlPanel", Open("ControlPanelR1")},     // ShowDetail
//                   {"WhiteCat", Say("OnClickWhiteCatR1")}};      // a tap text
//       }
//       std::vector<FlagRule> Rules() const override {
//           return {{.flag = "ButtonPush", .hide = {"FloorSmallCircle1"}, .show = {"FloorSmallCircle2"}}};
//       }
//   };
//   ENGINE_REGISTER_COMPONENT(Room1Controller);   // in the .cpp
//
// Taking and applying items are one call each: TakeItem(7, "GetItemMeatBun")
// after any precondition of the thing; ApplyItem({.item = 5, .flag =
// "UseItemShowcaseKey", .beforeText = "UseItemShowcaseKeyBefore", .sound =
// "key_open"}). Preconditions and the order of checks stay in the operation
// named after the thing, so each reads like its room's description.
//
// Details start their table with CloseButton() ("ButtonBatsu"). Rules are
// data: when the flag is set, hide / show / scale / make opaque the named
// nodes, then run `also`; an empty flag applies always. Rules run in order
// on every call, a later one overriding an earlier one; no rule undoes
// anything, so the template shows the state before any flag.
//
// Operations that delayed calls reach by name ("PlateOpen") are bound in the
// controller's constructor with BindOp; "ChangeImagesByFlag" is bound here.
// Puzzles of cells that cycle through values build on CyclingQuest.h.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "frame/LayoutController.h"
#include "frame/ObjectController.h"

class GameManager;

class RoomControllerBase : public LayoutController {
public:
    engine::Ref<GameManager> gameManager;

    engine::Task OnActiveLayout() override;
    // Brings the nodes in line with the flags (Rules(), in order).
    virtual void ChangeImagesByFlag();

protected:
    struct View {
        bool isDetail = false;
        std::string arrow;  // the navigation code the view asks for
    };
    static View Room(std::string arrow) { return {false, std::move(arrow)}; }
    static View Detail() { return {true, ""}; }

    // One tappable node: its action runs behind the tap guards. Puzzle cells
    // and levers pass chain = true so that quick repeated taps count.
    struct Tap {
        std::string node{};
        std::function<void()> action{};
        bool chain = false;
    };
    // (Every member has a default so that a rule names only what it uses.)
    struct FlagRule {
        std::string flag{};  // empty: the rule always applies
        std::vector<std::string> hide{}, show{};
        std::vector<std::pair<std::string, engine::Vec3>> scale{};
        std::vector<std::string> opaque{};  // sprite colour to opaque white
        std::function<void()> also{};       // anything else the rule does
    };
    // What an item does when applied (see ApplyItem).
    struct ItemUse {
        int32_t item = 0;            // the item that must be selected
        std::string flag{};          // set once the item is applied
        bool keepItem = false;       // the item stays in the bag, only deselected
        bool onlyOnce = false;       // nothing happens once the flag is set
        std::string beforeText{};    // shown when another item (or none) is selected
        std::string sound{};         // played once applied
        std::string tapText{};       // shown once applied
    };

    explicit RoomControllerBase(View view);

    // --- what each controller gives
    virtual std::vector<Tap> Taps() = 0;
    virtual std::vector<FlagRule> Rules() const { return {}; }
    virtual void RestorePuzzle() {}
    virtual void BeforeImages() {}
    virtual void AfterStartUp() {}
    // The class's static node map (RoomController below provides it).
    virtual NodeMapPtr& ClassNodes() = 0;

    // --- the nodes of this layout
    // A node by name; a name the template lacks is a content error.
    engine::Node* GO(const std::string& name) { return ClassNodes()->Get(name); }
    void SetActive(const std::string& name, bool active);

    // --- taps
    // The close button "ButtonBatsu": HideDetail, then "pyoko". With
    // lockedByAnimation it ignores taps while an animation runs.
    Tap CloseButton(bool lockedByAnimation = false);
    std::function<void()> Open(std::string detailName);  // ShowDetail on a tap
    void ShowDetail(const std::string& detailName);
    std::function<void()> Say(std::string textId);       // a tap text
    // Leaves for another room (nowRoomNumber first, then ChangeRoom).
    void GoToRoom(int32_t roomNumber);

    // --- flags, sounds, texts
    static bool Flag(const std::string& name);
    static void SetFlag(const std::string& name);
    static void PlaySE(const std::string& name);
    void ShowTapText(const std::string& textId);

    // --- items
    // "ItemMax" set: opens the bag-full popup and answers true.
    bool RefuseWhenBagFull();
    // Takes an item from the scene: the bag-full popup (false), or the item
    // with its popup, its "GetItem" flag, the tap text of the same name and
    // ChangeImagesByFlag (true). Preconditions are the caller's.
    bool TakeItem(int32_t itemNumber, const std::string& flag);
    // Applies the selected item: false (after the "Before" text, if any) when
    // it is not use.item; otherwise the item leaves the bag (or is only
    // deselected), the flag is set, the sound or text follows and
    // ChangeImagesByFlag runs (true).
    bool ApplyItem(const ItemUse& use);
    // Whether the bag holds the item.
    static bool InBag(int32_t itemNumber);
    // Takes an item from the bag when it is there (a puzzle that uses it up
    // can be solved without it). LostItem alone would clear "ItemMax" and the
    // selection for an item that is not there, and a full bag would then
    // swallow the next item taken.
    void LoseItemIfCarried(int32_t itemNumber);

    // --- tweens of named nodes (the tween service's default easing)
    void MoveTo(const std::string& name, engine::Vec3 to, double seconds);
    void ScaleTo(const std::string& name, engine::Vec3 to, double seconds);
    void FadeTo(const std::string& name, float alpha, double seconds);
    // The sprite colour set at once.
    void SetColor(const std::string& name, engine::Color color);

private:
    void ApplyRule(const FlagRule& rule);
    View view_;
    std::vector<FlagRule> rules_;
    bool rulesRead_ = false;
};

// The static node map of one controller class. `Base` is RoomControllerBase
// or a base built on it (CyclingQuest).
template <class Derived, class Base = RoomControllerBase>
class RoomController : public Base {
public:
    // The node map of the live instance of Derived (one lives at a time).
    static inline NodeMapPtr roomGO = std::make_shared<NodeMap>();

protected:
    using Base::Base;
    NodeMapPtr& ClassNodes() override { return roomGO; }
};
