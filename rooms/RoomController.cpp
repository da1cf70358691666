/*
 * Starts a room or detail view, answers its taps and runs its animations. The outcome of play is
 * kept as flags in UserData, and the rules turn those flags into what the nodes show, so a tap
 * that changes a flag needs a pass of ChangeImagesByFlag before the picture follows. TakeItem and
 * ApplyItem make that pass themselves; a bare SetFlag does not. Node names are looked up in the
 * map that OnActiveLayout fills, and calls to the play screen go through gameManager, so neither
 * may be used before start-up has set them.
 */
#include "rooms/RoomController.h"

#include <algorithm>

#include "engine/Errors.h"
#include "engine/Tween.h"
#include "engine/World.h"
#include "engine/components/Graphic.h"
#include "frame/ClickEvent.h"
#include "frame/NodeParts.h"
#include "frame/Sound.h"
#include "frame/UserData.h"
#include "play/GameManager.h"
#include "play/ShipMap.h"

RoomControllerBase::RoomControllerBase(View view) : view_(std::move(view)) {
    // The lambda calls the virtual method when the operation runs, so a derived override is
    // reached even though it is bound in the base constructor.
    BindOp("ChangeImagesByFlag", [this] { ChangeImagesByFlag(); });
}

engine::Task RoomControllerBase::OnActiveLayout() {
    UserData::isDetail = view_.isDetail;

    // Has to come before the taps, the names check and the rules, since GO and CheckNames read
    // this map.
    ClassNodes() = ObjectController::TakeAllGameObject(&node());

    GameManager* manager = GameManager::FindInScene();
    if (!manager) throw engine::ContentError(node().name() + " is shown outside the play screen (no GameManager)");
    gameManager = manager;
    gameManager->SetArrow(view_.isDetail ? view_.arrow : RoomArrow());

    for (Tap& tap : Taps()) ClickEvent::SetOnClickEvent(GO(tap.node), std::move(tap.action), tap.chain, 0);

    CheckNames();
    // Cells are restored before the rules run, so a rule that touches the same node has the last
    // word. BeforeImages sits in between because a flag it sets must already count in the first
    // pass over the rules.
    RestorePuzzle();
    BeforeImages();
    ChangeImagesByFlag();
    AfterStartUp();
    co_return;
}

std::string RoomControllerBase::RoomArrow() const {
    const RoomRow* room = ShipMap::Find(UserData::nowRoomNumber);
    if (!room) throw engine::ContentError(node().name() + " is shown as room " + std::to_string(UserData::nowRoomNumber) +
                                          ", which the ship's map lacks");
    return room->arrow;
}

// A rule's node is touched only once its flag is set, so a typo there would
// show up the first time a player gets that far; it is caught here instead.
void RoomControllerBase::CheckNames() {
    // The names are gathered first so that one error reports them all. A name used by several
    // rules is listed once: A, B, A gives "A, B".
    std::vector<std::string> missing;
    auto check = [&](const std::string& name) {
        if (!ClassNodes()->Contains(name) && std::find(missing.begin(), missing.end(), name) == missing.end())
            missing.push_back(name);
    };
    for (const FlagRule& rule : RuleList()) {
        for (const auto& name : rule.hide) check(name);
        for (const auto& name : rule.show) check(name);
        for (const auto& [name, scale] : rule.scale) check(name);
        for (const auto& name : rule.opaque) check(name);
    }
    for (const auto& name : UsedNodes()) check(name);
    if (missing.empty()) return;
    std::string list;
    for (const auto& name : missing) list += (list.empty() ? "" : ", ") + name;
    throw engine::ContentError(node().name() + " names nodes its template lacks: " + list);
}

// Rules() is virtual, so it is read on first use rather than in the constructor, and then kept.
// Its body therefore runs once per controller: a condition on a flag belongs in flag, unless or
// also, because an if inside Rules() would be frozen at its first answer.
const std::vector<RoomControllerBase::FlagRule>& RoomControllerBase::RuleList() {
    if (!rulesRead_) {
        rules_ = Rules();
        rulesRead_ = true;
    }
    return rules_;
}

// Flags are read as the loop reaches a rule, so a flag set by one rule's also counts for the rules
// after it. An also must not call ChangeImagesByFlag while its own condition still holds, or the
// two would call each other without end.
void RoomControllerBase::ChangeImagesByFlag() {
    for (const FlagRule& rule : RuleList()) {
        if (!rule.flag.empty() && !Flag(rule.flag)) continue;
        if (!rule.unless.empty() && Flag(rule.unless)) continue;
        ApplyRule(rule);
    }
}

// Hiding comes before showing, so a node named in both lists of one rule ends up active.
void RoomControllerBase::ApplyRule(const FlagRule& rule) {
    for (const auto& name : rule.hide) SetActive(name, false);
    for (const auto& name : rule.show) SetActive(name, true);
    for (const auto& [name, scale] : rule.scale) GO(name)->localScale = scale;
    for (const auto& name : rule.opaque) SetColor(name, {1, 1, 1, 1});
    if (rule.also) rule.also();
}

void RoomControllerBase::SetActive(const std::string& name, bool active) { GO(name)->SetActive(active); }

// --- taps

RoomControllerBase::Tap RoomControllerBase::CloseButton(bool lockedByAnimation) {
    return {"ButtonBatsu", [this, lockedByAnimation] {
                if (lockedByAnimation && UserData::isAnimation) return;
                gameManager->HideDetail();
                PlaySE("pyoko");
            }};
}

RoomControllerBase::Action RoomControllerBase::Open(std::string detailName) {
    return [this, detailName = std::move(detailName)] { ShowDetail(detailName); };
}

RoomControllerBase::Action RoomControllerBase::Say(std::string textId) {
    return [this, textId = std::move(textId)] { ShowTapText(textId); };
}

RoomControllerBase::Action RoomControllerBase::Go(int32_t roomNumber) {
    return [this, roomNumber] { GoToRoom(roomNumber); };
}

RoomControllerBase::Action RoomControllerBase::Set(std::string flag) {
    return [flag = std::move(flag)] { SetFlag(flag); };
}

RoomControllerBase::Action RoomControllerBase::Play(std::string sound) {
    return [sound = std::move(sound)] { PlaySE(sound); };
}

// The result of TakeItem is dropped here. In Do(Take(item, "A"), Set("B")) the flag B is set even
// when the bag was full and A was not; use a lambda that tests TakeItem when later actions depend
// on it. Use drops ApplyItem's result in the same way.
RoomControllerBase::Action RoomControllerBase::Take(Item item, std::string flag) {
    return [this, item, flag = std::move(flag)] { TakeItem(item, flag); };
}

RoomControllerBase::Action RoomControllerBase::Use(ItemUse use) {
    return [this, use = std::move(use)] { ApplyItem(use); };
}

RoomControllerBase::Action RoomControllerBase::If(std::string flag, Action then, Action otherwise) {
    return [flag = std::move(flag), then = std::move(then), otherwise = std::move(otherwise)] {
        const Action& chosen = Flag(flag) ? then : otherwise;
        // Calling an empty std::function throws, and the branch left out of the table is empty, so
        // it is tested first.
        if (chosen) chosen();
    };
}

RoomControllerBase::Action RoomControllerBase::Unless(std::string flag, Action then, Action otherwise) {
    return If(std::move(flag), std::move(otherwise), std::move(then));
}

std::vector<RoomControllerBase::Tap> RoomControllerBase::Cells(const std::string& prefix, int32_t count,
                                                               std::function<void(int32_t)> op) {
    std::vector<Tap> cells;
    // Numbering starts at 1 to match the node names: prefix "Button" and count 3 give Button1 to
    // Button3. A count of 0 gives no taps.
    for (int32_t p = 1; p <= count; ++p) cells.push_back({prefix + std::to_string(p), [op, p] { op(p); }, true});
    return cells;
}

std::vector<RoomControllerBase::Tap> RoomControllerBase::Join(std::vector<Tap> a, std::vector<Tap> b,
                                                              std::vector<Tap> c) {
    a.insert(a.end(), std::make_move_iterator(b.begin()), std::make_move_iterator(b.end()));
    a.insert(a.end(), std::make_move_iterator(c.begin()), std::make_move_iterator(c.end()));
    return a;
}

void RoomControllerBase::ShowDetail(const std::string& detailName) { gameManager->ShowDetail(detailName); }

void RoomControllerBase::GoToRoom(int32_t roomNumber) {
    // The room's start-up finds its arrows through nowRoomNumber, so the number must be in place
    // before the change begins.
    UserData::nowRoomNumber = roomNumber;
    gameManager->ChangeRoom(roomNumber);
}

// --- flags, sounds, texts

bool RoomControllerBase::Flag(const std::string& name) { return UserData::GetFlag(name); }
void RoomControllerBase::SetFlag(const std::string& name) { UserData::SetFlag(name, true); }
void RoomControllerBase::PlaySE(const std::string& name) { Sound::PlaySE(name, 1); }
void RoomControllerBase::ShowTapText(const std::string& textId) { gameManager->ShowTapText(textId); }

// --- items

bool RoomControllerBase::Selected(Item item) { return UserData::selectedItem == ItemNumber(item); }

bool RoomControllerBase::RefuseWhenBagFull() {
    if (!Flag("ItemMax")) return false;
    gameManager->IsItemMax();
    return true;
}

bool RoomControllerBase::TakeItem(Item item, const std::string& flag) {
    if (RefuseWhenBagFull()) return false;
    // The bag may still have no room (its count and slots disagreed): then the
    // item stays in the room and its flag stays unset.
    if (!gameManager->GetItem(ItemNumber(item), true)) {
        gameManager->IsItemMax();
        return false;
    }
    // Set only after GetItem has succeeded; set earlier, a refused item could be hidden by its
    // rule without being in the bag. The flag's name doubles as the text id.
    SetFlag(flag);
    ShowTapText(flag);
    ChangeImagesByFlag();
    return true;
}

bool RoomControllerBase::ApplyItem(const ItemUse& use) {
    if (use.onlyOnce && Flag(use.flag)) return false;
    if (!Selected(use.item)) {
        // With no wrongItems this is false and beforeText is used. A near miss whose wrongItemText
        // is empty shows nothing; it does not fall back to beforeText.
        const bool nearMiss = std::any_of(use.wrongItems.begin(), use.wrongItems.end(), Selected);
        const std::string& text = nearMiss ? use.wrongItemText : use.beforeText;
        if (!text.empty()) ShowTapText(text);
        return false;
    }
    // Refuses when the flag's state equals needsClear. With needsClear false, a clear flag gives
    // false == false and is refused; with needsClear true, a set flag gives true == true and is
    // refused.
    if (!use.needs.empty() && Flag(use.needs) == use.needsClear) {
        if (!use.refusalText.empty()) ShowTapText(use.refusalText);
        return false;
    }
    gameManager->UseItem(use.keepItem);
    SetFlag(use.flag);
    if (!use.sound.empty()) PlaySE(use.sound);
    if (!use.tapText.empty()) ShowTapText(use.tapText);
    ChangeImagesByFlag();
    return true;
}

// --- animations

void RoomControllerBase::Animate(std::vector<Step> steps) { RunSteps(std::move(steps), true); }
// A failing step still cancels the steps after it, but the animation lock is left untouched.
void RoomControllerBase::Schedule(std::vector<Step> steps) { RunSteps(std::move(steps), false); }

// The steps that are due at once run now, so that the tap that starts an
// animation already sees its first step; the rest ride on one sequence that
// dies with this view. A failing step ends the lock and the animation (the
// error goes on to the log).
void RoomControllerBase::RunSteps(std::vector<Step> steps, bool locks) {
    // The lock is taken before the first step runs, so even a step due at once sees isAnimation
    // set.
    if (locks) {
        UserData::isAnimation = true;
        animating_ = true;
    }
    // The callbacks are built before Play returns the sequence's id, so they share this holder and
    // read the id when they run. It stays 0 while the immediate steps run, which means there is no
    // sequence to kill yet.
    auto sequenceId = std::make_shared<uint64_t>(0);
    auto run = [this, locks, sequenceId](const Action& action, bool last) {
        try {
            if (action) action();
        } catch (...) {
            if (locks) EndAnimation();
            if (*sequenceId) engine::World::Current()->tweens().Kill(*sequenceId);
            throw;
        }
        // The lock ends when the last action returns, not when a tween it started is over. To hold
        // it through a 0.5 s move, follow that step with an empty one, {0.5, {}}.
        if (last && locks) EndAnimation();
    };

    size_t next = 0;
    // Stops at the first step with a delay; a zero-delay step behind it goes into the sequence, at
    // the same time as the step before it.
    while (next < steps.size() && steps[next].after <= 0) {
        run(steps[next].run, next + 1 == steps.size());
        ++next;
    }
    if (next == steps.size()) {
        // With no steps there is no last one to release the lock, so it is released here.
        if (steps.empty() && locks) EndAnimation();
        return;
    }
    engine::Sequence sequence = engine::World::Current()->tweens().NewSequence(&node());
    double at = 0;
    for (size_t i = next; i < steps.size(); ++i) {
        // Delays add up to times from the start: 0, 1 and 1.2 run the first step above and place
        // the others at 1 and 2.2 seconds.
        at += steps[i].after;
        sequence.InsertCallback(at, [run, action = std::move(steps[i].run), last = i + 1 == steps.size()] {
            run(action, last);
        });
    }
    *sequenceId = sequence.Play();
}

void RoomControllerBase::EndAnimation() {
    // isAnimation is shared by all views, so a controller that does not hold the lock must not
    // clear it, for example when it is destroyed while another view animates.
    if (!animating_) return;
    animating_ = false;
    UserData::isAnimation = false;
}

// A view that goes away mid-animation must not leave the play screen locked.
void RoomControllerBase::OnDestroy() { EndAnimation(); }

void RoomControllerBase::Invoke(const std::string& op, double seconds) {
    if (!HasOp(op)) throw engine::ContentError(node().name() + " schedules " + op + ", an operation it does not have");
    // The base must be named: a plain Invoke would call this same method again.
    LayoutController::Invoke(op, seconds);
}

// --- tweens

bool RoomControllerBase::InBag(Item item) {
    // Bag slots are numbered from 1 to 6.
    for (int32_t slot = 1; slot <= 6; ++slot)
        if (UserData::GetItemNumber(slot) == ItemNumber(item)) return true;
    return false;
}

void RoomControllerBase::LoseItemIfCarried(Item item) {
    if (InBag(item)) gameManager->LostItem(ItemNumber(item));
}

// The target is in the parent's space and is an end position, not an offset.
void RoomControllerBase::MoveTo(const std::string& name, engine::Vec3 to, double seconds) {
    engine::World::Current()->tweens().Play(engine::LocalMove(GO(name), to, seconds));
}

void RoomControllerBase::ScaleTo(const std::string& name, engine::Vec3 to, double seconds) {
    engine::World::Current()->tweens().Play(engine::LocalScale(GO(name), to, seconds));
}

void RoomControllerBase::FadeTo(const std::string& name, float alpha, double seconds) {
    engine::World::Current()->tweens().Play(engine::Fade(GO(name), alpha, seconds));
}

// Replaces the whole colour, alpha included, so a tint or an earlier fade is lost.
void RoomControllerBase::SetColor(const std::string& name, engine::Color color) {
    GraphicOf(GO(name))->color = color;
}
