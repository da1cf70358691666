#pragma once
// Things without weight: a node drifts to an offset from where it stands and
// back, again and again, for as long as it lives. Its tweens belong to it, so
// leaving the room ends the drift with the node.
#include "engine/Math.h"

namespace engine {
class Node;
}

namespace rooms {

// `halfPeriod` seconds out and as many back; `delay` staggers neighbours so
// that they do not bob in step.
void Drift(engine::Node* node, engine::Vec3 offset, double halfPeriod, double delay = 0);

}  // namespace rooms
