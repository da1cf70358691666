#pragma once
// Reading the fields of layout and atlas JSON without trusting them: a field
// of the wrong type, an array of the wrong length or a number that does not
// fit its field is a ContentError naming the field, never a crash or a value
// out of range. Callers add the file and node to the message.
#include <array>
#include <climits>
#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine::fields {

// A finite number from -1e7 to 1e7 (no layout needs more; a bigger one would
// overflow pixel arithmetic downstream).
float AsFloat(const nlohmann::json& value, const std::string& what);
float Float(const nlohmann::json& object, const char* name, float fallback);
// A whole number in [lo, hi] (a JSON real with no fraction is fine: 3.0).
int AsInt(const nlohmann::json& value, const std::string& what, int lo = INT_MIN, int hi = INT_MAX);
int Int(const nlohmann::json& object, const char* name, int fallback, int lo = INT_MIN, int hi = INT_MAX);
bool Bool(const nlohmann::json& object, const char* name, bool fallback);
std::string String(const nlohmann::json& object, const char* name, const std::string& fallback);

// An array of `least` to `most` numbers; the rest of `out` is left as it is.
void Floats(const nlohmann::json& value, const std::string& what, float* out, size_t least, size_t most);
template <size_t N>
std::array<float, N> Floats(const nlohmann::json& value, const std::string& what) {
    std::array<float, N> out{};
    Floats(value, what, out.data(), N, N);
    return out;
}

}  // namespace engine::fields
