/*
 * Puts the game's script commands on one runner: it calls the other Add functions, then registers
 * commands that test or set flags through UserData, so a script can both prepare a state and check
 * it.
 */
#include "app/GameCommands.h"

#include "app/AdCommands.h"
#include "app/LanguageCommands.h"
#include "app/MonkeyCommands.h"
#include "app/PlayCommands.h"

#include "engine/script/ScriptRunner.h"
#include "frame/UserData.h"

using engine::ScriptRunner;

void AddGameCommands(ScriptRunner& runner) {
    AddAdCommands(runner);
    AddPlayCommands(runner);
    AddLanguageCommands(runner);
    AddMonkeyCommands(runner);
    runner.Register("expect flag", [](const ScriptRunner::Args& a) {
        if (a.size() != 1) return ScriptRunner::Result::Error("usage: expect flag NAME");
        return UserData::GetFlag(a[0]) ? ScriptRunner::Result::Ok()
                                       : ScriptRunner::Result::Error(a[0] + " is " + std::to_string(UserData::GetInt(a[0])));
    });
    runner.Register("expect not", [](const ScriptRunner::Args& a) {
        // The command is registered under two words, so the word flag arrives as an argument:
        // "expect not flag Foo" gives a[0] = "flag" and a[1] = "Foo".
        if (a.size() != 2 || a[0] != "flag") return ScriptRunner::Result::Error("usage: expect not flag NAME");
        return !UserData::GetFlag(a[1]) ? ScriptRunner::Result::Ok() : ScriptRunner::Result::Error(a[1] + " is set");
    });
    runner.Register("set flag", [](const ScriptRunner::Args& a) {
        if (a.size() != 1) return ScriptRunner::Result::Error("usage: set flag NAME");
        UserData::SetFlag(a[0], true);
        return ScriptRunner::Result::Ok();
    });
}
