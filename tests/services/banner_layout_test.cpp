// Adverts never cover each other or the game: on every screen, in each of its
// states, no two banners shown intersect, and no banner lies over anything
// the player can tap or over a popup the player reads.
#include <algorithm>
#include <functional>

#include "engine/components/HitArea.h"
#include "play/GameManager.h"
#include "tests/screens/ScreensFixture.h"

namespace screentest {
namespace {

// Reduces banners, tappable nodes and popup panels to upright boxes in canvas units and looks for
// pairs that overlap. Check holds the banners against each other and against the tappable nodes of
// the current screen, while CheckClear holds one panel against the banners. Both gather their
// boxes afresh on each call, so a test must first bring the screen into the state it wants and let
// it settle for some frames where needed.
struct Box {
    std::string name;
    float x0, y0, x1, y1;
    // The comparisons are strict, so boxes that only share an edge do not overlap: for y 0..100
    // and 100..200, 100 < 100 is false.
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

Box CanvasBox(const std::string& name, const engine::Node& node, engine::Rect r) {
    const auto m = node.WorldMatrix();
    // Starts inside out, so the first corner replaces all four limits.
    Box b{name, 1e9f, 1e9f, -1e9f, -1e9f};
    // All four corners are needed, since a turned or mirrored node can put any of them at an
    // extreme.
    for (engine::Vec2 c : {engine::Vec2{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}}) {
        const engine::Vec2 p = m.Apply(c);
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y), b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// A hit area alone is not enough: some component must also take a click or a press. Nodes hidden
// by an inactive ancestor do not count.
bool Tappable(const engine::Node& n) {
    if (!n.activeInHierarchy() || !n.GetComponent<engine::HitArea>()) return false;
    for (const auto& c : n.components())
        if (c->HandlesPointer(engine::PointerEvent::Click) || c->HandlesPointer(engine::PointerEvent::Press)) return true;
    return false;
}

// Goes on below nodes that are not tappable themselves, since a button may sit under a plain
// container.
void CollectTappable(engine::Node* n, std::vector<Box>& out) {
    if (Tappable(*n)) out.push_back(CanvasBox(n->name(), *n, n->GetComponent<engine::HitArea>()->LocalRect()));
    for (engine::Node* c : n->children()) CollectTappable(c, out);
}

// Searches depth first and returns the first match, or null; n itself is not tested.
engine::Node* Descendant(engine::Node* n, const std::string& name) {
    for (engine::Node* c : n->children()) {
        if (c->name() == name) return c;
        if (engine::Node* d = Descendant(c, name)) return d;
    }
    return nullptr;
}

class BannerLayoutTest : public ScreenTest {
protected:
    std::vector<Box> Banners() {
        std::vector<Box> out;
        // rfind at position 0 matches only the start of a name. The label's text becomes the box's
        // name, so a failure says which banner it was.
        for (engine::Node* b : Find("HouseAds")->children())
            if (b->activeSelf() && b->name().rfind("HouseAd_", 0) == 0)
                out.push_back(CanvasBox(b->FindChild("AdLabel")->GetComponent<engine::Text>()->text, *b,
                                        engine::VisibleBounds(*b)));
        return out;
    }
    // The popup's panel, or the message line, wholly clear of every banner shown.
    void CheckClear(const std::string& what, engine::Node* panel) {
        // On failure this leaves the helper before the null or hidden panel is measured.
        ASSERT_TRUE(panel && panel->activeInHierarchy()) << what << " is not shown";
        const Box p = CanvasBox(what, *panel, engine::VisibleBounds(*panel));
        for (const Box& b : Banners())
            EXPECT_FALSE(b.Overlaps(p)) << b.name << " covers " << what << " (y " << p.y0 << " .. " << p.y1
                                        << "), the banner from y " << b.y0 << " to " << b.y1;
    }
    void Check(const std::string& screen) {
        SCOPED_TRACE(screen);
        const auto banners = Banners();
        for (size_t i = 0; i < banners.size(); ++i)
            for (size_t j = i + 1; j < banners.size(); ++j)
                EXPECT_FALSE(banners[i].Overlaps(banners[j])) << banners[i].name << " and " << banners[j].name;
        std::vector<Box> tappable;
        // Persistent roots are left out, so only the screen's own nodes are compared with the
        // banners.
        for (engine::Node* root : world().roots())
            if (!root->persistent()) CollectTappable(root, tappable);
        for (const Box& b : banners)
            for (const Box& t : tappable)
                EXPECT_FALSE(b.Overlaps(t)) << b.name << " covers " << t.name << " (" << t.x0 << ", " << t.y0 << " .. "
                                            << t.x1 << ", " << t.y1 << "), the banner from y " << b.y0 << " to " << b.y1;
    }
};

TEST_F(BannerLayoutTest, NoBannerCoversAnotherOrAButtonOnAnyScreen) {
    // Without this flag the tutorial opens on entering the play screen, as the next test relies
    // on.
    UserData::SetFlag("TutorialFinish", true);
    StartAdController();
    ASSERT_TRUE(Find("HouseAds"));
    Enter("TitleScene");
    Check("title");
    Enter("MangaScene");
    Check("story");
    Enter("GameScene");
    Seconds(0.5);
    Check("play");
    Enter("HintScene");
    Seconds(0.5);
    Check("hint menu");
    Tap("ButtonHintFirst");
    Steps(2);
    Check("hint text");
    Enter("ClearScene");
    Check("clear");
}

TEST_F(BannerLayoutTest, NoBannerCoversAPopupOfThePlayScreen) {
    StartAdController();
    Enter("GameScene");  // a fresh game: the tutorial opens
    Seconds(0.5);
    auto* manager = Find("GameManager")->GetComponent<GameManager>();
    // Looks the popup up anew on each call, because popups come and go; a missing one gives null,
    // which CheckClear reports.
    auto popupPanel = [&](const std::string& popup) -> engine::Node* {
        engine::Node* root = Find(popup);
        return root ? Descendant(root, "Panel") : nullptr;
    };
    CheckClear("the tutorial's first page", popupPanel("Popup_Tutorial1"));
    // The first tap turns the page within the same popup node; the second closes it.
    Tap("TapArea");
    Seconds(0.5);
    CheckClear("the tutorial's second page", popupPanel("Popup_Tutorial1"));
    Tap("TapArea");
    Seconds(0.5);
    ASSERT_FALSE(Find("Popup_Tutorial1"));

    // Kept as functions so that each popup opens only after the one before it is gone.
    const std::pair<const char*, std::function<void()>> opened[] = {
        {"Popup_GetItem", [&] { manager->GetItem(1, true); }},
        {"Popup_ItemMax", [&] { manager->IsItemMax(); }},
        {"Popup_Album", [&] { manager->OnClickAlbumButton(); }},
    };
    for (const auto& [popup, open] : opened) {
        open();
        Steps(2);
        CheckClear(popup, popupPanel(popup));
        world().Destroy(Find(popup));
        // Destroying the node directly goes round the popup's own way of closing, so the shared
        // flag is cleared by hand before the next one opens.
        UserData::showPopup = false;
        Steps(1);
    }
    manager->ShowTapText("GetItemBattery");
    Steps(2);
    CheckClear("the message line", Find("TextArea"));
}

}  // namespace
}  // namespace screentest
