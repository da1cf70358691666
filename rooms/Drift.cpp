/*
 * Keeps a node bobbing by playing one sequence per round trip, each ending in a callback that
 * starts the next. Drift works out both end points once, from where the node stands at the call,
 * so the rounds repeat without creeping away.
 */
#include "rooms/Drift.h"

#include "engine/Node.h"
#include "engine/Tween.h"
#include "engine/World.h"

namespace rooms {

namespace {
void Swing(engine::NodeHandle handle, engine::Vec3 home, engine::Vec3 away, double halfPeriod) {
    engine::Node* node = handle.get();
    // The rounds pass on a handle instead of a pointer: once the node is gone it gives null and
    // the chain ends.
    if (!node) return;
    engine::World::Current()
        ->tweens()
        .NewSequence(node)
        .Append(engine::LocalMove(node, away, halfPeriod))
        .Append(engine::LocalMove(node, home, halfPeriod))
        .AppendCallback([handle, home, away, halfPeriod] { Swing(handle, home, away, halfPeriod); })
        .Play();
}
}  // namespace

void Drift(engine::Node* node, engine::Vec3 offset, double halfPeriod, double delay) {
    const engine::Vec3 home = node->localPosition;
    const engine::Vec3 away{home.x + offset.x, home.y + offset.y, home.z + offset.z};
    const engine::NodeHandle handle = node->handle();
    engine::World::Current()
        ->tweens()
        .NewSequence(node)
        .AppendInterval(delay)
        .AppendCallback([handle, home, away, halfPeriod] { Swing(handle, home, away, halfPeriod); })
        .Play();
}

}  // namespace rooms
