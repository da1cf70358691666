// The cook tools' command lines: options into their strings, the rest kept in
// order, and a clear refusal of anything the tool does not know.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/cook/Common.h"

namespace {

struct Case {
    std::vector<const char*> argv;
    std::string sheet, jobs;
    std::vector<std::string> plain;
    std::string why;
};

TEST(CookArguments, ReadsOptionsAndPlainArgumentsOrRefuses) {
    const Case cases[] = {
        {{"tool", "--sheet", "a.png", "x.svg", "--jobs", "3", "y.svg"}, "a.png", "3", {"x.svg", "y.svg"}, ""},
        // after "--" everything is plain, even what looks like an option
        {{"tool", "x.svg", "--", "--sheet", "-y.svg"}, "", "", {"x.svg", "--sheet", "-y.svg"}, ""},
        {{"tool", "--sheet"}, "", "", {}, "--sheet needs a value"},
        {{"tool", "x.svg", "--sheets", "a.png"}, "", "", {}, "unknown option --sheets"},
        {{"tool", "--sheet", "a.png", "--sheet", "b.png"}, "b.png", "", {}, ""},  // the last one holds
    };
    for (const Case& c : cases) {
        std::string sheet, jobs;
        const cook::Arguments a = cook::readArguments(static_cast<int>(c.argv.size()), c.argv.data(),
                                                      {{"sheet", &sheet}, {"jobs", &jobs}});
        const std::string line = c.argv.size() > 1 ? c.argv[1] : "";
        EXPECT_EQ(a.why, c.why) << line;
        EXPECT_EQ(a.ok(), c.why.empty()) << line;
        EXPECT_EQ(a.plain, c.plain) << line;
        if (a.ok()) {
            EXPECT_EQ(sheet, c.sheet) << line;
            EXPECT_EQ(jobs, c.jobs) << line;
        }
    }
}

}  // namespace
