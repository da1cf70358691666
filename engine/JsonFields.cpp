/*
 * Checks JSON values against the type a field needs and converts them, with each mismatch ending
 * in Bad, which throws. The functions that take an object look a member up by name and hand it to
 * a check; a missing member gives the fallback, while a member that is present but null fails its
 * type check. The As functions check a value already at hand.
 */
#include "engine/JsonFields.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/Errors.h"

namespace engine::fields {
namespace {

// Far beyond any size or position on a 750-unit canvas, and small enough that
// no product with a screen scale overflows an int of pixels.
constexpr double kLargest = 1e7;

// Does not return, so the code after a failed check can assume the check passed. A dump of 61
// characters or more is cut to 57 and three dots, 60 in all.
[[noreturn]] void Bad(const std::string& what, const std::string& wanted, const nlohmann::json& found) {
    std::string shown = found.dump();
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    throw ContentError("field '" + what + "' must be " + wanted + ", found " + shown);
}

}  // namespace

float AsFloat(const nlohmann::json& value, const std::string& what) {
    if (!value.is_number()) Bad(what, "a number", value);
    const double d = value.get<double>();
    // NaN needs the isfinite test, since comparing it with kLargest is false and would let it
    // through. The range is checked on the double, before narrowing to float.
    if (!std::isfinite(d) || std::fabs(d) > kLargest) Bad(what, "a number from -1e7 to 1e7", value);
    return static_cast<float>(d);
}

float Float(const nlohmann::json& object, const char* name, float fallback) {
    const auto it = object.find(name);
    // The fallback is returned as given, without a range check.
    return it == object.end() ? fallback : AsFloat(*it, name);
}

int AsInt(const nlohmann::json& value, const std::string& what, int lo, int hi) {
    const std::string wanted = "a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
    if (value.is_number_integer()) {
        // Read as the widest type of its sign, so that no value wraps.
        if (value.is_number_unsigned()) {
            const auto u = value.get<uint64_t>();
            // A negative hi is handled first: cast to uint64_t, -1 would become the largest value
            // and admit everything.
            if (hi < 0 || u > static_cast<uint64_t>(hi)) Bad(what, wanted, value);
            return static_cast<int>(u);
        }
        const auto i = value.get<int64_t>();
        if (i < lo || i > hi) Bad(what, wanted, value);
        return static_cast<int>(i);
    }
    if (!value.is_number()) Bad(what, wanted, value);
    const double d = value.get<double>();
    // 3.0 equals its floor and passes, 3.5 does not. The range test must come before the cast,
    // because converting a double that does not fit an int is undefined.
    if (!std::isfinite(d) || d != std::floor(d) || d < lo || d > hi) Bad(what, wanted, value);
    return static_cast<int>(d);
}

int Int(const nlohmann::json& object, const char* name, int fallback, int lo, int hi) {
    const auto it = object.find(name);
    return it == object.end() ? fallback : AsInt(*it, name, lo, hi);
}

bool Bool(const nlohmann::json& object, const char* name, bool fallback) {
    const auto it = object.find(name);
    if (it == object.end()) return fallback;
    // Nothing is converted: 0, 1 and the text "true" are all rejected.
    if (!it->is_boolean()) Bad(name, "true or false", *it);
    return it->get<bool>();
}

std::string String(const nlohmann::json& object, const char* name, const std::string& fallback) {
    const auto it = object.find(name);
    if (it == object.end()) return fallback;
    if (!it->is_string()) Bad(name, "a text", *it);
    return it->get<std::string>();
}

void Floats(const nlohmann::json& value, const std::string& what, float* out, size_t least, size_t most) {
    const std::string wanted = least == most ? std::to_string(least) + " numbers"
                                             : std::to_string(least) + " to " + std::to_string(most) + " numbers";
    // The length is checked before the first write, so `out` needs room for `most` floats and no
    // more. A bad element throws under its own name, such as "size[1]", with the earlier elements
    // already written.
    if (!value.is_array() || value.size() < least || value.size() > most) Bad(what, "an array of " + wanted, value);
    for (size_t i = 0; i < value.size(); ++i) out[i] = AsFloat(value[i], what + "[" + std::to_string(i) + "]");
}

}  // namespace engine::fields
