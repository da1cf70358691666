/*
 * Registers commands that move a script to another scene and compare the picture on a node with an
 * expected name. Both answer at once: opening a scene returns Ok as soon as the change has been
 * asked for, without checking that the scene has arrived.
 */
#include "app/PlayCommands.h"

#include "engine/Node.h"
#include "engine/components/Graphic.h"
#include "engine/script/ScriptRunner.h"
#include "frame/LayoutController.h"

using engine::ScriptRunner;

void AddPlayCommands(ScriptRunner& runner) {
    // Leaves the current screen as the game does (fade, load, fade back).
    runner.Register("open scene", [](const ScriptRunner::Args& a) {
        if (a.size() != 1) return ScriptRunner::Result::Error("usage: open scene NAME");
        LayoutController::ChangeScene(a[0]);
        return ScriptRunner::Result::Ok();
    });
    runner.Register("expect sprite", [&runner](const ScriptRunner::Args& a) {
        if (a.size() != 2) return ScriptRunner::Result::Error("usage: expect sprite NODE SPRITE (\"-\" for none)");
        engine::Node* n = runner.FindAny(a[0]);
        if (!n) return ScriptRunner::Result::Error("no node named " + a[0]);
        auto* g = n->GetComponent<engine::Graphic>();
        if (!g) return ScriptRunner::Result::Error(a[0] + " shows no picture");
        // A Graphic without a sprite reads as "-", so a script can expect an empty picture in the
        // same way as a named one.
        const std::string shown = g->sprite() ? g->sprite()->name : "-";
        return shown == a[1] ? ScriptRunner::Result::Ok() : ScriptRunner::Result::Error(a[0] + " shows " + shown);
    });
}
