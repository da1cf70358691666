#pragma once
// The forms the account settings of the build must have. A setting of the
// wrong form is logged at start-up (by name only) and its placement stays
// empty; the game goes on.
#include <string_view>

namespace settingforms {

// 8 lowercase hexadecimal digits.
bool IsMediationAppKey(std::string_view s);
// 38 characters: the banner service's 11-character publisher prefix (lowercase
// letters and "-"), 16 digits, "/" and 10 digits.
bool IsAdUnitId(std::string_view s);
// Exactly `count` decimal digits.
bool IsDigits(std::string_view s, size_t count);
// "https://", a host name (letters, digits, "-" and ".") with an optional
// port, then nothing or a path, query or fragment.
bool IsHttpsAddress(std::string_view s);

}  // namespace settingforms
