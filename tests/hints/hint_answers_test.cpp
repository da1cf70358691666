// Every answer of the hint screen gives the answer the game accepts: each
// puzzle's solution is taken from the controller the room builds (or the data
// it reads), written out as the answer text of its stage says it, and looked
// for in that text in each language. A hint that spells a code differently
// from the lock fails here, in whichever language it does.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Registry.h"
#include "hints/HintSetting.h"
#include "rooms/CyclingQuest.h"
#include "rooms/OnOffGrid.h"
#include "rooms/room10/LeverOrder.h"
#include "tests/frame/FrameFixture.h"

namespace hinttest {
namespace {

using Values = std::vector<int32_t>;  // positions 1..n of a solution

// What the player reads for one solution: the pieces that the stage's answer
// must hold in each language.
struct Spelled {
    // Each piece is looked for on its own as an exact substring, so the pieces may stand anywhere
    // in the answer and in any order, but the wording and punctuation inside a piece must match.
    std::vector<std::string> japanese, english, spanish;
};

// One row of the test's table. The accepted values and their wording are kept apart, so a changed
// solution changes the expected text by itself, with nothing to edit here.
struct Puzzle {
    const char* what;
    int stage;
    // Runs only when the test's loop reaches the row. Most rows capture the fixture to build a
    // controller in its world, so a row must not outlive the test.
    std::function<Values()> solution;
    std::function<Spelled(const Values&)> spell;
};

// Reads solutions out of real controllers made by their registered names. A name that gives no
// controller of the expected type fails an EXPECT and returns an empty list, which the test then
// stops on.
class HintAnswersTest : public frametest::FrameTest {
protected:
    // The solution the controller of that name is built with.
    Values CyclingSolution(const char* controller) {
        engine::Node* node = world().CreateNode(controller);
        // The cast gives null both when nothing was created and when the component is of another
        // type, so one check covers a renamed controller and a wrong one.
        auto* quest = dynamic_cast<CyclingQuest*>(engine::ComponentRegistry::Create(controller, *node));
        EXPECT_NE(quest, nullptr) << controller << " is no cycling quest";
        // Entry 0 of correctAnswer is skipped because positions count from 1. In the result,
        // position 1 is at index 0, so code that walks it must not skip an entry again.
        return quest ? Values(quest->correctAnswer.begin() + 1, quest->correctAnswer.end()) : Values{};
    }
    // The cells that are on in the solution of the grid of that name.
    Values GridCellsOn(const char* controller) {
        engine::Node* node = world().CreateNode(controller);
        auto* grid = dynamic_cast<OnOffGrid*>(engine::ComponentRegistry::Create(controller, *node));
        EXPECT_NE(grid, nullptr) << controller << " is no on/off grid";
        Values on;
        // Unlike the cycling quests, this returns positions, not the values at them: a grid with
        // only cells 1 and 5 on gives {1, 5}. They come out in ascending order, so the answer text
        // has to name the cells in that order too.
        if (grid)
            for (int32_t p = 1; p <= grid->positions(); ++p)
                if (grid->correctAnswer[static_cast<size_t>(p)]) on.push_back(p);
        return on;
    }
};

// Puts `last` before the final part and `between` before the other parts after the first: a, b, c
// with ", " and " and " gives "a, b and c". Two parts use only `last`. A single part stands alone
// because i == 0 is tested first, and no parts give an empty string.
std::string Join(const std::vector<std::string>& parts, const std::string& between, const std::string& last) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) out += (i == 0 ? "" : i + 1 == parts.size() ? last : between) + parts[i];
    return out;
}

// Each value's word, by value (index 0 unused).
template <typename F>
std::vector<std::string> Words(const Values& values, F word) {
    // Order and repeats are kept, since a code may use the same value twice.
    std::vector<std::string> out;
    for (int32_t v : values) out.push_back(word(v));
    return out;
}

const char* At(const std::vector<const char*>& words, int32_t value) {
    // A value outside the table becomes "?", so the search fails with a readable piece instead of
    // reading past the end. The sign is tested before the cast, which would turn a negative value
    // into a huge index.
    return value >= 0 && static_cast<size_t>(value) < words.size() ? words[static_cast<size_t>(value)] : "?";
}

// The kana panels (sprites "KanaPanel" + value) and the monitors' line of
// letters the English answers count in.
const std::vector<const char*> kKana = {"", "マ", "キ", "ン", "チ", "ュ", "ク", "ウ", "ニ", "ネ"};
// Places are counted from the first match, so ウ, which comes 1st and 4th, is always given as the
// 1st letter, and チ as the 2nd, not the 6th.
const std::string kMonitor = "ウチュウキチニクマン";

// "ニクキュウ" as the English answers write it: "NI-KU-KYU-U", and the places of
// its letters on the monitor: "the 7th, 8th, 5th, 3rd and 1st letters".
Spelled KanaWord(const Values& values) {
    // ュ has no entry of its own because it is spoken together with the kana before it. A pair
    // missing from this table is spelled "?".
    const std::map<std::string, std::string> syllables = {
        {"マ", "MA"}, {"キ", "KI"}, {"ン", "N"}, {"チ", "CHI"}, {"ク", "KU"}, {"ウ", "U"},
        {"ニ", "NI"}, {"ネ", "NE"}, {"キュ", "KYU"}, {"チュ", "CHU"}};
    std::string word;
    std::vector<std::string> kana = Words(values, [](int32_t v) { return std::string(At(kKana, v)); });
    std::vector<std::string> spoken, places, placesEs;
    // One pass builds the Japanese word, the spoken syllables and the monitor places together. The
    // places can outnumber the syllables: ニクキュウ has four syllables and five places.
    for (size_t i = 0; i < kana.size(); ++i) {
        word += kana[i];
        // find gives a byte offset, not a letter count: ニ is at byte 18, and 18 / 3 + 1 makes it
        // the 7th letter. A kana that is not on the monitor gets place 0.
        const size_t at = kMonitor.find(kana[i]);
        // letters on the monitor are three bytes each
        const size_t n = at == std::string::npos ? 0 : at / 3 + 1;
        // The monitor has ten letters, so 11th to 13th, which would break this rule, cannot come
        // up.
        const char* suffix = n == 1 ? "st" : n == 2 ? "nd" : n == 3 ? "rd" : "th";
        places.push_back(std::to_string(n) + suffix);
        placesEs.push_back(std::to_string(n) + ".ª");
        // Looks one kana ahead: キ followed by ュ is the single syllable KYU but still two letters
        // on the monitor. Moving i on here keeps the next round from reading ュ again by itself.
        if (i + 1 < kana.size() && kana[i + 1] == "ュ") {
            spoken.push_back(syllables.count(kana[i] + kana[i + 1]) ? syllables.at(kana[i] + kana[i + 1]) : "?");
            ++i;
            word += kana[i];
            // i already points at ュ, which is at byte 6 of the monitor's line and so is the 3rd
            // letter.
            const size_t small = kMonitor.find(kana[i]);
            places.push_back(std::to_string(small / 3 + 1) + (small / 3 + 1 == 3 ? "rd" : "th"));
            placesEs.push_back(std::to_string(small / 3 + 1) + ".ª");
        } else {
            spoken.push_back(syllables.count(kana[i]) ? syllables.at(kana[i]) : "?");
        }
    }
    const std::string spokenWord = "\"" + Join(spoken, "-", "-") + "\"";
    // English and Spanish get two pieces each, the spoken word and the places, so the answer may
    // put other words between them.
    return {{"「" + word + "」"},
            {spokenWord, "the " + Join(places, ", ", " and ") + " letters of the monitor"},
            {spokenWord, "las letras " + Join(placesEs, ", ", " y ") + " del monitor"}};
}

TEST_F(HintAnswersTest, EveryAnswerGivesWhatThePuzzleAccepts) {
    const std::vector<Puzzle> puzzles = {
        {"room 1's colour buttons", 1, [&] { return CyclingSolution("DetailControlPanelR1Controller"); },
         [](const Values& v) {
             // buttons 1..4: top, right, bottom, left; values 1..5 the colours
             const std::vector<const char*> ja = {"", "赤色", "紫色", "黄色", "青色", "緑色"};
             // The colour tables of the three languages must keep the same order, as one value
             // picks from each: 3 is 黄色, yellow and amarillo.
             const std::vector<const char*> en = {"", "red", "purple", "yellow", "blue", "green"};
             // The sides are picked by index in the list, from 0, so these arrays have no blank
             // first entry as the colour tables do.
             const char* sideJa[] = {"上", "右", "下", "左"};
             const char* sideEn[] = {"Top", "Right", "Bottom", "Left"};
             const std::vector<const char*> es = {"", "rojo", "morado", "amarillo", "azul", "verde"};
             const char* sideEs[] = {"Arriba", "Derecha", "Abajo", "Izquierda"};
             Spelled s;
             // Each button makes a piece of its own: a first value of 3 asks for "Top: yellow"
             // with its quotes. The limit of 4 keeps i inside the side arrays.
             for (size_t i = 0; i < v.size() && i < 4; ++i) {
                 s.japanese.push_back(std::string("「") + sideJa[i] + "：" + At(ja, v[i]) + "」");
                 s.english.push_back(std::string("\"") + sideEn[i] + ": " + At(en, v[i]) + "\"");
                 s.spanish.push_back(std::string("\"") + sideEs[i] + ": " + At(es, v[i]) + "\"");
             }
             return s;
         }},
        {"room 3's kana lock", 3, [&] { return CyclingSolution("DetailExperimentQuestController"); }, KanaWord},
        {"room 2's 3 x 3 grid", 7, [&] { return GridCellsOn("DetailBedQuestController"); },
         [](const Values& on) {
             // Cells are numbered row by row, from 1 at the top left through 5 in the centre to 9
             // at the bottom right.
             const std::vector<const char*> ja = {"", "左上", "上", "右上", "左", "中央", "右", "左下", "下", "右下"};
             const std::vector<const char*> en = {"",           "top left",    "top middle",  "top right",
                                                  "middle left", "centre",     "middle right", "bottom left",
                                                  "bottom middle", "bottom right"};
             const std::vector<const char*> es = {"",            "arriba izquierda", "arriba centro",
                                                  "arriba derecha", "centro izquierda", "centro",
                                                  "centro derecha", "abajo izquierda", "abajo centro",
                                                  "abajo derecha"};
             // The whole list is one piece, so its order and separators count: cells 1, 5 and 9
             // must read "top left, centre and bottom right squares green".
             return Spelled{{"「" + Join(Words(on, [&](int32_t p) { return std::string(At(ja, p)); }), "・", "・") + "」"},
                            {Join(Words(on, [&](int32_t p) { return std::string(At(en, p)); }), ", ", " and ") +
                             " squares green"},
                            {"en verde las casillas " +
                             Join(Words(on, [&](int32_t p) { return std::string(At(es, p)); }), ", ", " y ")}};
         }},
        {"room 8's Saturn dials", 9, [&] { return CyclingSolution("DetailSaturnQuestController"); },
         [](const Values& v) {
             // 1 rising, 2 level, 3 falling, 4 upright: where the ring's ends point
             const std::vector<const char*> ja = {"", "右上と左下", "左右", "右下と左上", "上下"};
             const std::vector<const char*> en = {"", "upper right and lower left", "left and right",
                                                  "lower right and upper left", "top and bottom"};
             const std::vector<const char*> es = {"", "arriba a la derecha y abajo a la izquierda", "izquierda y derecha",
                                                  "abajo a la derecha y arriba a la izquierda", "arriba y abajo"};
             // The English and Spanish separators close one quotation and open the next, so every
             // ring position stands in quotes of its own: values 1, 4 end in "upper right and
             // lower left", "top and bottom".
             return Spelled{{"左から「" + Join(Words(v, [&](int32_t x) { return std::string(At(ja, x)); }), "・", "・") + "」"},
                            {"From the left, turn the rings to \"" +
                             Join(Words(v, [&](int32_t x) { return std::string(At(en, x)); }), "\", \"", "\", \"") + "\""},
                            {"De izquierda a derecha, gira los anillos a \"" +
                             Join(Words(v, [&](int32_t x) { return std::string(At(es, x)); }), "\", \"", "\", \"") + "\""}};
         }},
        {"room 4's mystery circle", 12, [&] { return CyclingSolution("DetailMisteryCircleQuestController"); },
         [](const Values& v) {
             const std::vector<const char*> letters = {"", "A", "C", "F", "H", "L", "O", "S", "U"};
             // Joined with nothing between, so values 2, 1 spell CA. The word is the same in every
             // language and only the quotation marks differ.
             const std::string word = Join(Words(v, [&](int32_t x) { return std::string(At(letters, x)); }), "", "");
             return Spelled{{"「" + word + "」"}, {"\"" + word + "\""}, {"\"" + word + "\""}};
         }},
        {"room 8's memo code", 16, [&] { return CyclingSolution("DetailMonitorR8Controller"); },
         [](const Values& v) {
             // The values are the digits themselves, written without a gap: 1, 2, 3 is looked for
             // as 123.
             const std::string code = Join(Words(v, [](int32_t x) { return std::to_string(x); }), "", "");
             return Spelled{{"「" + code + "」"}, {"\"" + code + "\""}, {"\"" + code + "\""}};
         }},
        {"room 8's back door sliders", 17, [&] { return CyclingSolution("DetailBackDoorQuestController"); },
         [](const Values& v) {
             // notch 1 (top) .. 5 (bottom): n - 1 steps down, 5 all the way
             const char* placeJa[] = {"左", "左から2番目", "右から2番目", "右"};
             const char* placeEn[] = {"Left", "Second from the left", "Second from the right", "Right"};
             const char* count[] = {"no", "one", "two", "three"};
             const char* placeEs[] = {"Izquierda", "2.ª por la izquierda", "2.ª por la derecha", "Derecha"};
             const char* countEs[] = {"cero", "un", "dos", "tres"};
             Spelled s;
             for (size_t i = 0; i < v.size() && i < 4; ++i) {
                 // The steps down from the top notch: notch 3 is "down two steps", notch 2 takes
                 // the singular "one step", and notch 1 is still written out, as "down no steps".
                 // Notch 5 has its own wording, so the count words need to reach only three.
                 const int32_t down = v[i] - 1;
                 s.japanese.push_back(std::string("「") + placeJa[i] + "：" +
                                      (v[i] == 5 ? std::string("1番下") : std::to_string(down) + "段階下げる") + "」");
                 s.english.push_back(std::string("\"") + placeEn[i] + ": " +
                                     (v[i] == 5 ? std::string("all the way down")
                                                : std::string("down ") + (down >= 0 && down < 4 ? count[down] : "?") +
                                                      (down == 1 ? " step" : " steps")) +
                                     "\"");
                 s.spanish.push_back(std::string("\"") + placeEs[i] + ": " +
                                     (v[i] == 5 ? std::string("hasta abajo")
                                                : std::string("bajar ") + (down >= 0 && down < 4 ? countEs[down] : "?") +
                                                      (down == 1 ? " paso" : " pasos")) +
                                     "\"");
             }
             return s;
         }},
        {"room 10's levers", 18, [] { return Values(kLeverOrder.begin() + 1, kLeverOrder.end()); },
         [](const Values& v) {
             // The values here are the levers in the order they are pulled, so repeats matter: 1,
             // 2, 2 reads "left, right, right".
             const std::vector<const char*> ja = {"", "左", "右"};
             const std::vector<const char*> en = {"", "left", "right"};
             const std::vector<const char*> es = {"", "izquierda", "derecha"};
             return Spelled{{"「" + Join(Words(v, [&](int32_t x) { return std::string(At(ja, x)); }), "・", "・") + "」"},
                            {"\"" + Join(Words(v, [&](int32_t x) { return std::string(At(en, x)); }), ", ", ", ") + "\""},
                            {"\"" + Join(Words(v, [&](int32_t x) { return std::string(At(es, x)); }), ", ", ", ") + "\""}};
         }},
        {"room 2's capsule", 20, [&] { return CyclingSolution("DetailCapsuleQuestController"); }, KanaWord},
    };
    for (const Puzzle& puzzle : puzzles) {
        SCOPED_TRACE(std::string(puzzle.what) + ", stage " + std::to_string(puzzle.stage));
        const Values solution = puzzle.solution();
        // An empty solution would make no pieces at all for the buttons or the sliders, and those
        // rows would pass without checking anything. This ends the whole test, so later rows are
        // not tried.
        ASSERT_FALSE(solution.empty());
        const Spelled spelled = puzzle.spell(solution);
        const std::pair<const char*, const std::vector<std::string>*> languages[] = {
            {"Japanese", &spelled.japanese}, {"English", &spelled.english}, {"Spanish", &spelled.spanish}};
        for (const auto& [language, pieces] : languages) {
            // Must be set before the hint is fetched, because GetHintData returns the texts of the
            // language current at the call.
            Initializer::language = language;
            const std::string answer = HintSetting::GetHintData(puzzle.stage).answer;
            // A missing piece does not stop the loop, so one run reports every wrong spelling in
            // all three languages.
            for (const std::string& piece : *pieces)
                EXPECT_NE(answer.find(piece), std::string::npos) << "the answer does not say " << piece << ":\n" << answer;
        }
    }
}

}  // namespace
}  // namespace hinttest
