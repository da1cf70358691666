// A button that shows is a button that works: nothing tappable of a room or a
// detail view lies under the down arrow, which takes every tap on it first.
// Every node given a tap handler counts, shown or not, so no state of a view
// can bring one under the arrow.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/components/HitArea.h"
#include "frame/UserData.h"
#include "tests/rooms/RoomFixture.h"

namespace roomtest {
namespace {

namespace fs = std::filesystem;

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
};

// The hit area's rectangle on the canvas.
Box CanvasBox(const engine::HitArea& area) {
    const engine::Rect r = area.LocalRect();
    const auto m = area.node().WorldMatrix();
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (engine::Vec2 corner : {engine::Vec2{r.x, r.y}, {r.x + r.w, r.y}, {r.x, r.y + r.h}, {r.x + r.w, r.y + r.h}}) {
        const engine::Vec2 p = m.Apply(corner);
        b = {std::min(b.x0, p.x), std::min(b.y0, p.y), std::max(b.x1, p.x), std::max(b.y1, p.y)};
    }
    return b;
}

bool Tappable(const engine::Node& n) {
    if (!n.GetComponent<engine::HitArea>()) return false;
    for (const auto& c : n.components())
        for (auto e : {engine::PointerEvent::Click, engine::PointerEvent::Press, engine::PointerEvent::Release})
            if (c->HandlesPointer(e)) return true;
    return false;
}

void Collect(engine::Node* n, std::vector<engine::Node*>& out) {
    if (Tappable(*n)) out.push_back(n);
    for (engine::Node* c : n->children()) Collect(c, out);
}

class ArrowClearanceTest : public RoomTest {
protected:
    // The names of the tappable nodes of the layer that lie under the arrow.
    std::vector<std::string> UnderTheArrow(const std::string& layer) {
        std::vector<std::string> found;
        engine::Node* arrow = Node("DownButton");
        if (!arrow->activeInHierarchy()) return found;
        const Box a = CanvasBox(*arrow->GetComponent<engine::HitArea>());
        std::vector<engine::Node*> nodes;
        Collect(Node(layer), nodes);
        for (engine::Node* n : nodes)
            if (const Box b = CanvasBox(*n->GetComponent<engine::HitArea>()); b.Overlaps(a))
                found.push_back(n->name() + " [" + std::to_string(int(b.x0)) + ", " + std::to_string(int(b.y0)) + " .. " +
                                std::to_string(int(b.x1)) + ", " + std::to_string(int(b.y1)) + "] under the arrow [" +
                                std::to_string(int(a.x0)) + ", " + std::to_string(int(a.y0)) + " .. " +
                                std::to_string(int(a.x1)) + ", " + std::to_string(int(a.y1)) + "]");
        return found;
    }
};

TEST_F(ArrowClearanceTest, NothingTappableLiesUnderTheDownArrowInAnyRoomOrView) {
    for (int room = 1; room <= 10; ++room) {
        Restart(room);
        ASSERT_EQ(RoomShown(), room);
        for (const auto& name : UnderTheArrow("Room")) ADD_FAILURE() << "room " << room << ": " << name;
        const fs::path dir = fs::path(ESCAPE_TEST_CONTENT) / "Prefabs" / ("Room" + std::to_string(room));
        std::vector<std::string> details;
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string file = entry.path().stem().string();
            if (entry.path().extension() == ".json" && file.rfind("Detail_", 0) == 0) details.push_back(file.substr(7));
        }
        std::sort(details.begin(), details.end());
        for (const auto& detail : details)
            // The table and the hangar views show one of their parts, the one opened.
            for (int32_t part = 1; part <= (detail == "Table" || detail == "Hangar" ? 3 : 1); ++part) {
                UserData::tableNumber = part;
                UserData::hangarNumber = part;
                OpenDetail(detail);
                ASSERT_EQ(DetailShown(), "Detail_" + detail);
                ASSERT_TRUE(Active("DownButton")) << detail;
                for (const auto& name : UnderTheArrow("Detail"))
                    ADD_FAILURE() << "room " << room << ", " << detail << " " << part << ": " << name;
            }
    }
}

}  // namespace
}  // namespace roomtest
