// A round thing drawn in a sprite (a knob, a lamp, a button) stays inside the
// sprite's box: past the edge the cook cuts it off flat, which on screen reads
// as a broken picture. Scene backgrounds bleed past their frame on purpose.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::map<std::string, std::string> Attributes(const std::string& element) {
    static const std::regex attribute(R"re(([\w-]+)="([^"]*)")re");
    std::map<std::string, std::string> out;
    for (std::sregex_iterator it(element.begin(), element.end(), attribute), end; it != end; ++it)
        out[(*it)[1]] = (*it)[2];
    return out;
}

// The circles of an SVG (as "cx,cy r" texts) that reach past its viewBox.
std::vector<std::string> CirclesOutside(const std::string& svg) {
    std::vector<std::string> out;
    static const std::regex viewBox(R"re(viewBox="\s*([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s*")re");
    std::smatch box;
    // A transform moves what it holds: those files are left to the eye.
    if (!std::regex_search(svg, box, viewBox) || svg.find("transform") != std::string::npos) return out;
    const double x0 = std::stod(box[1]), y0 = std::stod(box[2]);
    const double x1 = x0 + std::stod(box[3]), y1 = y0 + std::stod(box[4]);
    static const std::regex circle(R"re(<circle\b[^>]*>)re");
    for (std::sregex_iterator it(svg.begin(), svg.end(), circle), end; it != end; ++it) {
        auto a = Attributes(it->str());
        if (!a.count("cx") || !a.count("cy") || !a.count("r")) continue;
        const double cx = std::stod(a["cx"]), cy = std::stod(a["cy"]), r = std::stod(a["r"]);
        const double slack = 1;  // anti-aliasing
        if (cx - r < x0 - slack || cy - r < y0 - slack || cx + r > x1 + slack || cy + r > y1 + slack)
            out.push_back(a["cx"] + "," + a["cy"] + " r " + a["r"]);
    }
    return out;
}

TEST(ArtBounds, TheCheckFindsACutOffKnob) {
    const std::string box = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 400 400">)";
    EXPECT_EQ(CirclesOutside(box + R"(<circle cx="230" cy="362" r="42"/></svg>)"),
              std::vector<std::string>{"230,362 r 42"});
    EXPECT_EQ(CirclesOutside(box + R"(<circle cx="30" cy="30" r="42" fill="#fff"/></svg>)").size(), 1u);
    EXPECT_TRUE(CirclesOutside(box + R"(<circle cx="228" cy="352" r="42"/></svg>)").empty());
}

TEST(ArtBounds, NoSpriteCutsOffARoundThing) {
    int read = 0;
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(ESCAPE_TEST_SOURCE) / "content" / "Images")) {
        if (entry.path().extension() != ".svg") continue;
        const std::string name = entry.path().stem().string();
        if (name.find("Background") != std::string::npos) continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        ++read;
        for (const std::string& circle : CirclesOutside(text.str()))
            ADD_FAILURE() << fs::relative(entry.path(), ESCAPE_TEST_SOURCE).string() << ": circle " << circle
                          << " reaches past the sprite's box";
    }
    EXPECT_GT(read, 0) << "no art found";
}

}  // namespace
