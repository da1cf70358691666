#pragma once
// The one skeleton of every room and detail view of the ship, and the words
// a room is written in. A room controller should read like a short
// description of its puzzles: a tap table, image rules and item uses as data,
// and an operation per thing only where the thing does more than one word.
//
// START-UP. A room (or detail) controller sits on the root of its template.
// One frame after the template is built, this base runs:
//   1. UserData::isDetail: false for a room, true for a detail
//   2. the template's nodes into the class's own static map roomGO
//   3. the play screen's GameManager into gameManager
//   4. gameManager->SetArrow: the room's code from the ship's map
//      (play/ShipMap.h: "N", "B"), "" for a detail
//   5. the tap handlers of Taps(), in the listed order
//   6. the names check: every node a rule or UsedNodes() names must exist
//   7. RestorePuzzle() (the quest details put their cells back)
//   8. BeforeImages(), then ChangeImagesByFlag()
//   9. AfterStartUp()
// A name the template lacks stops the start-up with a content error in the
// log, so a typo fails the every-view-starts test of the rooms instead of
// leaving a player stuck; the taps attached before it (the close button comes
// first) still work. BeforeImages takes the steps a room does before its
// pictures are chosen (a first-visit flag, an interrupted step rolled back);
// AfterStartUp those after them.
//
// A CONTROLLER is one .cpp (a header only when something else needs the
// class):
//
//   // Room 1, the storage room ... (what the room is, in a few lines)
//   class Room1Controller : public RoomController<Room1Controller> {
//       ENGINE_COMPONENT(Room1Controller)
//   public:
//       Room1Controller() : RoomController(Room()) {}
//   protected:
//       std::vector<Tap> Taps() override {
//           return {{"FloorSmallCircle2", Do(Go(3), Set("FirstVisitR3"), Play("door_open"))},
//                   {"ControlPanel", Open("ControlPanelR1")},
//                   {"DoorLeft", Unless("ExperimentQuestClear", Open("ExperimentQuest"), Go(2))},
//                   {"Antenna", Take(Item::Antenna, "GetItemAntenna")},
//                   {"WhiteCat", Say("OnClickWhiteCatR1")}};
//       }
//       std::vector<FlagRule> Rules() const override {
//           return {{.flag = "ButtonPush", .hide = {"FloorSmallCircle1"}, .show = {"FloorSmallCircle2"}}};
//       }
//   };
//   ENGINE_REGISTER_COMPONENT(Room1Controller);
//
// TAPS. Actions for the tap table: Open(detail) (ShowDetail), Say(textId) (a
// tap text), Go(room) (nowRoomNumber, then ChangeRoom), Set(flag),
// Play(sound), Take(item, flag), Use(ItemUse), Do(a, b, ...) (in order),
// If(flag, then, otherwise) and Unless(flag, then, otherwise) (decided at the
// tap). Any lambda works too; [this] { GetItemBattery(); } when the thing has
// an operation of its own. Details start with CloseButton() ("ButtonBatsu";
// CloseButton(true) ignores taps while an animation runs). Puzzle cells and
// levers pass chain = true ({"Lever", ..., true}) so that quick taps count.
//
// RULES are data: while `flag` is set (empty: always) and `unless` is clear
// (empty: no condition), hide / show / scale / make opaque the named nodes,
// then run `also`. They run in order on every ChangeImagesByFlag, a later one
// overriding an earlier one. A rule undoes nothing by itself: the template
// shows the state before any flag. A node shown exactly while a flag is clear
// takes two rules:
//   {.unless = "OnClickLever", .show = {"Gravity"}, .hide = {"ZeroGravity"}},
//   {.flag = "OnClickLever", .hide = {"Gravity"}, .show = {"ZeroGravity"}},
//
// ITEMS. TakeItem(Item::Iron, "GetItemIron") takes an item from the scene
// after the thing's own preconditions: the bag-full popup when "ItemMax" is
// set (false), else the item with its popup, the flag, the tap text of the
// same name and ChangeImagesByFlag (true). RefuseWhenBagFull() is the
// bag-full half alone, for things that check the bag first.
// ApplyItem(ItemUse) applies the selected item, in this order:
//   onlyOnce and the flag set already      -> nothing
//   another item selected: one of wrongItems -> wrongItemText, else beforeText
//   the right item, but `needs` not as asked -> refusalText
//   otherwise: the item leaves the bag (keepItem: only deselected), the flag
//   is set, then sound, then tapText, then ChangeImagesByFlag (true).
// Every text may be empty (nothing is shown). The screwdriver's blades:
//   ApplyItem({.item = Item::Screwdriver, .flag = "UseItemDriverPlus", .keepItem = true,
//              .beforeText = "UseItemDriverBefore", .needs = "DeriverMinus", .needsClear = true,
//              .refusalText = "NotFitDriver", .sound = "driver"});
//
// ANIMATIONS are step lists: Animate({{0, first}, {1, second}, {1.2, last}})
// runs `first` at once, `second` 1 s later, `last` 1.2 s after that, on the
// engine's sequences (default easing for the tweens the steps start:
// MoveTo, ScaleTo, FadeTo). Animate owns UserData::isAnimation: set at the
// start, cleared after the last step, and also when a step fails or the view
// goes away mid-way, so no player is left locked. Schedule(steps) is the same
// without the lock. The flag that records the outcome is set in a step, and a
// rule draws the end state on the next start-up, so nothing is replayed.
// Invoke(op, seconds) of an operation bound with BindOp is still there, and
// checked: an unbound name is a content error when the call is scheduled.
// Things that float (room 5 without gravity) bob for as long as they live:
// rooms::Drift(node, offset, halfPeriod, delay) in rooms/Drift.h.
//
// PUZZLES: rooms/CyclingQuest.h (cells stepping through values, an OK button)
// and rooms/OnOffGrid.h (cells flipping on and off, solved by the matching
// tap). Cells(...) builds their cells' taps, Join(...) glues tap lists.
//
// TWINS, one design that differs only in data (three sub-engines, two
// recipes): write the design once as a class on RoomControllerBase (or on a
// puzzle base) whose constructor takes its data, and register each twin
// under its own name with one line in the design's .cpp:
//   ROOM_CONTROLLER(DetailSubEngineLeftController, DetailSubEngine, Detail(), kLeftPlate);
// Each twin keeps its own node map, as every controller class does.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Handle.h"
#include "engine/Math.h"
#include "engine/Registry.h"
#include "frame/LayoutController.h"
#include "frame/ObjectController.h"
#include "play/Item.h"

class GameManager;

class RoomControllerBase : public LayoutController {
public:
    using Action = std::function<void()>;

    engine::Ref<GameManager> gameManager;

    engine::Task OnActiveLayout() override;
    // Brings the nodes in line with the flags (Rules(), in order).
    virtual void ChangeImagesByFlag();
    void OnDestroy() override;

    // --- the data a controller is written in
    struct View {
        bool isDetail = false;
        std::string arrow;  // the navigation code a detail view asks for
    };

    // One tappable node: its action runs behind the tap guards. Puzzle cells
    // and levers pass chain = true so that quick repeated taps count.
    struct Tap {
        std::string node{};
        Action action{};
        bool chain = false;
    };
    // (Every member has a default so that a rule names only what it uses.)
    struct FlagRule {
        std::string flag{};    // applies while set; empty: always
        std::string unless{};  // applies only while this one is clear; empty: no condition
        std::vector<std::string> hide{}, show{};
        std::vector<std::pair<std::string, engine::Vec3>> scale{};
        std::vector<std::string> opaque{};  // sprite colour to opaque white
        Action also{};                      // anything else the rule does
    };
    // What an item does when applied (see ApplyItem); members in this order.
    struct ItemUse {
        Item item = Item::None;          // the item that must be selected
        std::string flag{};              // set once the item is applied
        bool keepItem = false;           // the item stays in the bag, only deselected
        bool onlyOnce = false;           // nothing happens once the flag is set
        std::string beforeText{};        // another item (or none) is selected
        std::vector<Item> wrongItems{};  // near misses with a text of their own ...
        std::string wrongItemText{};     // ... this one
        std::string needs{};             // a flag the use also needs set ...
        bool needsClear = false;         // ... or, with needsClear, clear
        std::string refusalText{};       // the right item, but `needs` is not met
        std::string sound{};             // played once applied
        std::string tapText{};           // shown once applied
    };
    // One step of an animation: `run` happens `after` seconds after the step
    // before it (the first: after the start).
    struct Step {
        double after = 0;
        Action run{};
    };

protected:
    // A room view: its arrows are those the ship's map gives the room.
    static View Room() { return {false, ""}; }
    static View Detail() { return {true, ""}; }
    explicit RoomControllerBase(View view);

    // --- what each controller gives
    virtual std::vector<Tap> Taps() = 0;
    virtual std::vector<FlagRule> Rules() const { return {}; }
    // Nodes that the operations name besides the taps and rules (tweened,
    // shown, given sprites), checked at start-up like the rules' names.
    virtual std::vector<std::string> UsedNodes() const { return {}; }
    virtual void RestorePuzzle() {}
    virtual void BeforeImages() {}
    virtual void AfterStartUp() {}
    // The class's static node map (RoomController below provides it).
    virtual NodeMapPtr& ClassNodes() = 0;

    // --- the nodes of this layout
    // A node by name; a name the template lacks is a content error.
    engine::Node* GO(const std::string& name) { return ClassNodes()->Get(name); }
    void SetActive(const std::string& name, bool active);

    // --- actions for the tap table
    // The close button "ButtonBatsu": HideDetail, then "pyoko". With
    // lockedByAnimation it ignores taps while an animation runs.
    Tap CloseButton(bool lockedByAnimation = false);
    Action Open(std::string detailName);  // ShowDetail
    Action Say(std::string textId);       // a tap text
    Action Go(int32_t roomNumber);        // GoToRoom
    static Action Set(std::string flag);
    static Action Play(std::string sound);
    Action Take(Item item, std::string flag);  // TakeItem
    Action Use(ItemUse use);                   // ApplyItem
    // The actions one after the other.
    template <class... Actions>
    static Action Do(Actions... actions) {
        return [=] { (actions(), ...); };
    }
    // `then` while the flag is set, else `otherwise` (may be empty); decided
    // at the tap.
    static Action If(std::string flag, Action then, Action otherwise = {});
    // `then` while the flag is clear, else `otherwise` (may be empty).
    static Action Unless(std::string flag, Action then, Action otherwise = {});
    // Taps for cells prefix + 1..count, quick taps allowed.
    static std::vector<Tap> Cells(const std::string& prefix, int32_t count, std::function<void(int32_t)> op);
    static std::vector<Tap> Join(std::vector<Tap> a, std::vector<Tap> b, std::vector<Tap> c = {});

    // --- the same, at once
    void ShowDetail(const std::string& detailName);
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
    bool TakeItem(Item item, const std::string& flag);
    bool ApplyItem(const ItemUse& use);
    static bool Selected(Item item);
    // Whether the bag holds the item.
    static bool InBag(Item item);
    // Takes an item from the bag when it is there (a puzzle that uses it up
    // can be solved without it). LostItem alone would clear "ItemMax" and the
    // selection for an item that is not there, and a full bag would then
    // swallow the next item taken.
    void LoseItemIfCarried(Item item);

    // --- animations
    void Animate(std::vector<Step> steps);   // holds UserData::isAnimation meanwhile
    void Schedule(std::vector<Step> steps);  // no lock
    // A delayed call of a bound operation; an unbound name is a content error
    // here and now, not when the call comes due.
    void Invoke(const std::string& op, double seconds);

    // --- tweens of named nodes (the tween service's default easing)
    void MoveTo(const std::string& name, engine::Vec3 to, double seconds);
    void ScaleTo(const std::string& name, engine::Vec3 to, double seconds);
    void FadeTo(const std::string& name, float alpha, double seconds);
    // The sprite colour set at once.
    void SetColor(const std::string& name, engine::Color color);

private:
    void CheckNames();
    // The arrow code of the room being shown, from the ship's map.
    std::string RoomArrow() const;
    void ApplyRule(const FlagRule& rule);
    void RunSteps(std::vector<Step> steps, bool locks);
    void EndAnimation();
    const std::vector<FlagRule>& RuleList();

    View view_;
    std::vector<FlagRule> rules_;
    bool rulesRead_ = false;
    bool animating_ = false;  // this controller holds UserData::isAnimation
};

// The static node map of one controller class. `Base` is RoomControllerBase
// or a base built on it (CyclingQuest, OnOffGrid, a twin design).
template <class Derived, class Base = RoomControllerBase>
class RoomController : public Base {
public:
    // The node map of the live instance of Derived (one lives at a time).
    static inline NodeMapPtr roomGO = std::make_shared<NodeMap>();

protected:
    using Base::Base;
    NodeMapPtr& ClassNodes() override { return roomGO; }
};

// A controller that is all data: a twin of a design class `Base`, built with
// the constructor arguments given, registered under its own name. In a .cpp.
#define ROOM_CONTROLLER(Class, Base, ...)                                  \
    class Class final : public RoomController<Class, Base> {               \
        ENGINE_COMPONENT(Class)                                            \
    public:                                                                \
        Class() : RoomController<Class, Base>(__VA_ARGS__) {}              \
    };                                                                     \
    ENGINE_REGISTER_COMPONENT(Class)
