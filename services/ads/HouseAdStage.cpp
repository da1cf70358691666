/*
 * Draws placeholder adverts on one persistent node and delays posted events to a later frame.
 * AddBanner builds a hidden banner and returns its id; SetBannerDrawn shows it, and Place stacks
 * the shown banners of an edge. ShowFullScreen builds a single advert, which Update advances until
 * CloseFullScreen takes it down. Update runs the queued events first, then places the banners,
 * then moves the countdown or the video along. The full-screen callbacks are called directly, not
 * through the queue; a caller who wants them later has to Post them.
 */
#include "services/ads/HouseAdStage.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/View.h"
#include "engine/World.h"
#include "engine/components/Button.h"
#include "engine/components/Graphic.h"
#include "engine/components/HitArea.h"
#include "engine/components/Text.h"
#include "frame/Texts.h"

namespace ads {

ENGINE_REGISTER_COMPONENT(HouseAdStage);

bool HouseAdBehaviour::rewardedStock = true;
bool HouseAdBehaviour::failToShow = false;
bool HouseAdBehaviour::rewardAfterClose = false;

namespace {
// A pair: `current` counts only while `currentWorld` is the running world. Get and Existing
// compare the two, so a stage left over from an earlier world is not handed out.
HouseAdStage* current = nullptr;
engine::World* currentWorld = nullptr;
// Starts at 1, which leaves 0 free for the services to mean that they have no banner.
int32_t nextBannerId = 1;  // never reused, see the header

const engine::Color kOutline{0x14 / 255.f, 0x16 / 255.f, 0x3a / 255.f, 1};
const engine::Color kFace{0xe8 / 255.f, 0xec / 255.f, 0xf7 / 255.f, 1};
const engine::Color kBadge{0xff / 255.f, 0xd3 / 255.f, 0x4d / 255.f, 1};
const engine::Color kShade{0x0b / 255.f, 0x0e / 255.f, 0x26 / 255.f, 0.94f};
const engine::Color kTeal{0x1f / 255.f, 0xb5 / 255.f, 0xa8 / 255.f, 1};
constexpr engine::Vec2 kProgressFill{492, 20};

engine::Node* Rect(const std::string& name, engine::Node* parent, engine::Vec2 size, engine::Color color,
                   engine::Vec2 at = {}) {
    engine::Node* n = engine::World::Current()->CreateNode(name, parent);
    auto* img = n->AddComponent<engine::Image>();
    img->hasSize = true;
    img->size = size;
    img->color = color;
    n->localPosition = {at.x, at.y, 0};
    return n;
}

engine::Node* Label(const std::string& name, engine::Node* parent, const std::string& text, float size,
                    engine::Color color, engine::Vec2 at = {}) {
    engine::Node* n = engine::World::Current()->CreateNode(name, parent);
    auto* t = n->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = size;
    t->color = color;
    n->localPosition = {at.x, at.y, 0};
    return n;
}

// A label kept inside `box`: a longer language is drawn smaller, down to
// half its size.
void FitInto(engine::Node* label, engine::Vec2 box) {
    // The floor is taken from the font size at this moment, so fontSize has to be set before: a
    // label of 28 may shrink to 14.
    auto* t = label->GetComponent<engine::Text>();
    t->box = box;
    t->minFontSize = t->fontSize / 2;
}

// The room a banner's label has: its width less the badge's corner, on both
// sides, for the label stays centred.
engine::Vec2 LabelRoom(float bannerW, float bannerH, float badgeH) {
    // For a 640 by 100 banner with a badge 34 high: 640 - 2 * (74.8 + 8) = 474.4 wide and 92 high.
    return {bannerW - 2 * (badgeH * 2.2f + 8), bannerH - 8};
}

// The video's progress, filled from the bar's left end as a progress bar
// fills: an image scales about its centre, so the centre moves along with it.
void PlaceProgressFill(engine::Node& fill, double progress) {
    const float p = static_cast<float>(std::clamp(progress, 0.0, 1.0));
    // At a quarter of the video the fill is 123 wide and centred at -184.5, so it spans -246 to
    // -123; the left end stays at -246 whatever the progress.
    fill.localScale.x = p;
    fill.localPosition.x = -kProgressFill.x * 0.5f * (1 - p);
}

// Half the visible canvas, in canvas units.
engine::Vec2 HalfScreen() {
    const engine::View& v = engine::View::Get();
    const float s = v.Scale();
    return {v.screenWidth() * 0.5f / s, v.screenHeight() * 0.5f / s};
}

std::string KindLabel(FullScreenKind kind) {
    switch (kind) {
        case FullScreenKind::Interstitial: return Texts::Get("Adverts.interstitial");
        case FullScreenKind::CompanyFullScreen: return Texts::Get("Adverts.companyFullScreen");
        case FullScreenKind::RewardedVideo: return Texts::Get("Adverts.rewardedVideo");
    }
    return "";
}
}  // namespace

std::string SizedLabel(const char* key, AdSize size) {
    return Texts::Format(key, {{"size", std::to_string(static_cast<int>(size.width)) + "×" +
                                            std::to_string(static_cast<int>(size.height))}});
}

HouseAdStage* HouseAdStage::Get() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    if (current && currentWorld == world) return current;
    engine::Node* node = world->CreateNode("HouseAds");
    node->hasLayer = true;
    node->layer = kDrawLayer;
    world->KeepAcrossScenes(node);
    current = node->AddComponent<HouseAdStage>();
    currentWorld = world;
    return current;
}

HouseAdStage* HouseAdStage::Existing() {
    engine::World* world = engine::World::Current();
    return world && currentWorld == world ? current : nullptr;
}

void HouseAdStage::OnDestroy() {
    // The check matters when a new world already has its stage: an older stage destroyed
    // afterwards must not clear the pair that now names the new one.
    if (current == this) current = nullptr, currentWorld = nullptr;
}

void HouseAdStage::Post(std::function<void()> event) {
    // The frame stamp is what holds the event back: Update runs it once the clock has moved past
    // this frame. Needs a current world.
    events_.push_back({engine::World::Current()->clock().frame(), std::move(event)});
}

int32_t HouseAdStage::AddBanner(const std::string& label, AdSize size, AdPosition position, bool fullWidth,
                                std::function<void()> onTap, bool inFront) {
    const int32_t id = nextBannerId++;
    Banner b{{}, size, position, fullWidth};
    const float w = fullWidth ? HalfScreen().x * 2 : size.width * kUnitsPerPoint;
    // Doubling a rounded half gives an even height: 750 units across for a 320 by 50 advert is
    // 117.19, which becomes 118. HeightOf has to give the same result, for Place sets a full-width
    // banner's size from it.
    const float h = fullWidth ? 2 * std::round(w * size.height / size.width / 2) : size.height * kUnitsPerPoint;
    engine::Node* root = Rect("HouseAd_" + std::to_string(id), &node(), {w, h}, kOutline);
    Rect("AdFace", root, {w - 8, h - 8}, kFace);
    const float badgeH = std::min(34.0f, h * 0.4f);
    const engine::Vec2 badgeSize{2 * std::round(badgeH * 0.9f), badgeH};
    engine::Node* badge = Rect("AdBadge", root, badgeSize, kBadge,
                               {std::round(-w / 2 + badgeH * 1.3f), std::round(h / 2 - badgeH * 0.9f)});
    FitInto(Label("AdBadgeText", badge, Texts::Get("Adverts.badge"), badgeH * 0.7f, kOutline), badgeSize);
    FitInto(Label("AdLabel", root, label, std::clamp(h * 0.28f, 22.0f, 32.0f), kOutline), LabelRoom(w, h, badgeH));
    if (onTap) root->AddComponent<engine::Button>()->onClick = std::move(onTap);
    if (inFront) {
        root->hasLayer = true;
        root->layer = kFrontBannerLayer;
        if (!onTap) root->AddComponent<engine::HitArea>();  // a tap on it is its own, not the banner's behind
    }
    // Hidden until SetBannerDrawn is called, so a new banner takes no room in its edge's stack
    // yet.
    root->SetActive(false);
    b.node = root->handle();
    banners_[id] = b;
    for (const auto& [other, banner] : banners_) Place(other, banner);
    return id;
}

// An even number of units across the screen, centred on a whole one: at the
// reference size every edge falls on a whole pixel, which every renderer
// draws alike.
float HouseAdStage::HeightOf(const Banner& b) const {
    return b.fullWidth ? 2 * std::round(HalfScreen().x * b.size.height / b.size.width) : b.size.height * kUnitsPerPoint;
}

// Works out the position afresh from the banners shown at the moment. A hidden banner is placed
// too but pushes no other. Showing, hiding or marking one banner can shift its neighbours, so the
// callers place all of them, not just the one that changed.
void HouseAdStage::Place(int32_t id, const Banner& b) const {
    engine::Node* n = b.node.get();
    if (!n) return;
    const engine::Vec2 half = HalfScreen();
    const float h = HeightOf(b);
    if (b.fullWidth) {
        auto* img = n->GetComponent<engine::Image>();
        img->size = {half.x * 2, h};
        n->FindChild("AdFace")->GetComponent<engine::Image>()->size = {half.x * 2 - 8, h - 8};
        // The badge keeps to the corner of a banner as wide as the screen is now.
        if (engine::Node* badge = n->FindChild("AdBadge")) {
            const float badgeH = badge->GetComponent<engine::Image>()->size.y;
            badge->localPosition = {std::round(-half.x + badgeH * 1.3f), std::round(h / 2 - badgeH * 0.9f), 0};
            if (engine::Node* label = n->FindChild("AdLabel"))
                label->GetComponent<engine::Text>()->box = LabelRoom(half.x * 2, h, badgeH);
        }
    }
    float below = 0;  // shown banners nearer the edge
    for (const auto& [otherId, other] : banners_) {
        const engine::Node* o = other.node.get();
        if (otherId == id || other.position != b.position || !o || !o->activeSelf()) continue;
        // Orders the stack: banners marked atEdge come first, then lower ids. With banner 1 shown,
        // and banner 2 shown, marked and 100 high, both at the bottom, banner 2 gets below = 0 and
        // banner 1 gets below = 100.
        if (other.atEdge > b.atEdge || (other.atEdge == b.atEdge && otherId < id)) below += HeightOf(other);
    }
    n->localPosition = {0, b.position == AdPosition::Top ? half.y - below - h / 2 : -half.y + below + h / 2, 0};
}

void HouseAdStage::KeepAtEdge(int32_t id) {
    auto it = banners_.find(id);
    if (it == banners_.end()) return;
    it->second.atEdge = true;
    for (const auto& [other, banner] : banners_) Place(other, banner);
}

// An id the stage does not know, 0 included, is ignored. The active flag set here is also what
// IsBannerDrawn and the stacking in Place read.
void HouseAdStage::SetBannerDrawn(int32_t id, bool drawn) {
    auto it = banners_.find(id);
    if (it == banners_.end()) return;
    if (engine::Node* n = it->second.node.get()) n->SetActive(drawn);
    for (const auto& [other, banner] : banners_) Place(other, banner);
}

void HouseAdStage::RemoveBanner(int32_t id) {
    auto it = banners_.find(id);
    if (it == banners_.end()) return;
    if (engine::Node* n = it->second.node.get()) engine::World::Current()->Destroy(n);
    banners_.erase(it);
}

bool HouseAdStage::IsBannerDrawn(int32_t id) const {
    auto it = banners_.find(id);
    engine::Node* n = it == banners_.end() ? nullptr : it->second.node.get();
    return n && n->activeSelf();
}

// The names and parents chosen here are a contract with PlaceFullScreen, closeAvailable,
// CloseButtonCentre and Update, which look the nodes up by them: the countdown and the close
// button hang on the root, the progress bar on the card.
engine::Node* HouseAdStage::BuildFullScreen(FullScreenKind kind) {
    engine::Node* root = engine::World::Current()->CreateNode("HouseFullScreenAd", &node());
    root->hasLayer = true;
    root->layer = kFullScreenLayer;
    Rect("AdBlocker", root, {4000, 4000}, kShade)->AddComponent<engine::HitArea>();
    engine::Node* card = Rect("AdCard", root, {630, 880}, kOutline);
    Rect("AdFace", card, {618, 868}, kFace);
    engine::Node* badge = Rect("AdBadge", card, {120, 60}, kBadge, {-220, 370});
    FitInto(Label("AdBadgeText", badge, Texts::Get("Adverts.badge"), 40, kOutline), {120, 60});
    FitInto(Label("AdTitle", card, Texts::Get("Adverts.title"), 96, kOutline, {0, 140}), {570, 130});
    FitInto(Label("AdKind", card, KindLabel(kind), 36, kOutline, {0, -40}), {570, 180});
    if (kind == FullScreenKind::RewardedVideo) {
        Rect("AdProgressBack", card, {500, 28}, kOutline, {0, -260});
        PlaceProgressFill(*Rect("AdProgressFill", card, kProgressFill, kTeal, {0, -260}), 0);
    }
    Label("AdCountdown", root, "", 44, {1, 1, 1, 1});
    engine::Node* close = Rect("AdCloseButton", root, {96, 96}, kOutline);
    Rect("AdCloseDisc", close, {84, 84}, kBadge);
    Label("AdCloseGlyph", close, "×", 56, kOutline);
    close->AddComponent<engine::Button>()->onClick = [this] { CloseFullScreen(); };
    close->SetActive(kind == FullScreenKind::RewardedVideo);  // a video may be left early
    return root;
}

void HouseAdStage::PlaceFullScreen(engine::Node& root) const {
    const engine::Vec2 half = HalfScreen();
    // Leaves the 96-unit button 24 units from both screen edges: 72 less its half width of 48.
    const engine::Vec3 corner{half.x - 72, half.y - 72, 0};
    engine::Node* countdown = root.FindChild("AdCountdown");
    engine::Node* close = root.FindChild("AdCloseButton");
    countdown->localPosition = corner;
    close->localPosition = corner;
    if (kind_ == FullScreenKind::RewardedVideo) return;  // closable at once, no countdown
    const double left = kCloseCountdown - shownFor_;
    // Rounded up, so the text goes 3, 2, 1: after 2.2 seconds 0.8 are left and it reads 1. At 3
    // seconds it turns empty just as the button appears in the same spot.
    countdown->GetComponent<engine::Text>()->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
    close->SetActive(left <= 0);
}

bool HouseAdStage::ShowFullScreen(FullScreenKind kind, FullScreenCallbacks callbacks) {
    // Refused before anything is written, so the advert on screen keeps its kind, callbacks and
    // time.
    if (fullScreenShowing()) {
        engine::Log("Tester house ads: a full-screen advert is already on screen; the new one is not shown");
        return false;
    }
    kind_ = kind;
    callbacks_ = std::move(callbacks);
    shownFor_ = 0;
    finished_ = false;
    engine::Node* root = BuildFullScreen(kind);
    fullScreen_ = root->handle();
    PlaceFullScreen(*root);
    return true;
}

bool HouseAdStage::fullScreenShowing() const { return fullScreen_.alive(); }

bool HouseAdStage::closeAvailable() const {
    engine::Node* n = fullScreen_.get();
    engine::Node* close = n ? n->FindChild("AdCloseButton") : nullptr;
    return close && close->activeSelf();
}

engine::Vec2 HouseAdStage::CloseButtonCentre() const {
    engine::Node* n = fullScreen_.get();
    engine::Node* close = n ? n->FindChild("AdCloseButton") : nullptr;
    if (!close) return {};
    auto* hit = close->GetComponent<engine::HitArea>();
    return hit ? hit->CanvasCentre() : engine::Vec2{close->localPosition.x, close->localPosition.y};
}

void HouseAdStage::CloseFullScreen() {
    engine::Node* n = fullScreen_.get();
    if (!n) return;
    engine::World::Current()->Destroy(n);
    // The handle and the callbacks are cleared before onClosed runs, so that callback can show the
    // next advert at once without having its callbacks wiped. A second call finds no node and
    // returns, so onClosed runs at most once for an advert. Closing a video early also discards
    // its onFinished.
    fullScreen_ = {};
    auto onClosed = std::move(callbacks_.onClosed);
    callbacks_ = {};
    if (onClosed) onClosed();
}

void HouseAdStage::Update() {
    const uint64_t frame = engine::World::Current()->clock().frame();
    // Events posted in an earlier frame; those they post wait for the next one.
    std::vector<Posted> due;
    // Due events are moved out before any of them runs, since an event may call Post and grow
    // events_ during the loop. The stable partition keeps them in the order they were posted.
    auto split = std::stable_partition(events_.begin(), events_.end(), [&](const Posted& p) { return p.frame < frame; });
    due.assign(std::make_move_iterator(events_.begin()), std::make_move_iterator(split));
    events_.erase(events_.begin(), split);
    for (auto& p : due) engine::World::Guard("ad event", p.event);

    // Done each frame, since the window may have changed shape or RemoveBanner may have left a gap
    // in the stack.
    for (const auto& [id, b] : banners_) Place(id, b);

    engine::Node* n = fullScreen_.get();
    if (!n) return;
    shownFor_ += engine::World::Current()->clock().unscaledDeltaTime();
    PlaceFullScreen(*n);
    if (kind_ == FullScreenKind::RewardedVideo) {
        const double progress = std::min(1.0, shownFor_ / kVideoLength);
        if (engine::Node* fill = n->FindChild("AdCard/AdProgressFill")) PlaceProgressFill(*fill, progress);
        // Progress stays at 1 after the end while the advert is still up, so finished_ is what
        // limits onFinished to one call.
        if (progress >= 1.0 && !finished_) {
            finished_ = true;
            if (callbacks_.onFinished) callbacks_.onFinished();
        }
    }
}

}  // namespace ads
