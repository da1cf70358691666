#pragma once
// The line over the black of a screen change that waits for content still
// downloading (the browser build fetches the later rooms while the game
// plays): "Loading… 40%", shown only while something waits.
#include <string>

#include "engine/Component.h"
#include "engine/Registry.h"

class LoadingController : public engine::Component {
    ENGINE_COMPONENT(LoadingController)
public:
    void Update() override;
    // The line's text for a share done, 0 to 1.
    static std::string LineFor(double progress);

private:
    std::string shown_;  // the text shown now; empty while hidden
};
