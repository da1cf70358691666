#pragma once
// The parts of a layout node a controller needs; a missing part is a content
// error of the layout (the calling step stops there and is logged).
#include "engine/Errors.h"
#include "engine/Node.h"
#include "engine/components/Graphic.h"
#include "engine/components/Text.h"

inline engine::Text* TextOf(engine::Node* node) {
    auto* text = node->GetComponent<engine::Text>();
    if (!text) throw engine::ContentError("the node " + node->name() + " has no text");
    return text;
}

inline engine::Graphic* GraphicOf(engine::Node* node) {
    auto* graphic = node->GetComponent<engine::Graphic>();
    if (!graphic) throw engine::ContentError("the node " + node->name() + " has no sprite");
    return graphic;
}

inline engine::Image* ImageOf(engine::Node* node) {
    auto* image = node->GetComponent<engine::Image>();
    if (!image) throw engine::ContentError("the node " + node->name() + " has no image");
    return image;
}

// The node at `path` below `root`, or a content error naming what is missing.
inline engine::Node* Below(const engine::Node& root, const std::string& path) {
    engine::Node* n = root.FindChild(path);
    if (!n) throw engine::ContentError(root.name() + " has no node " + path);
    return n;
}
