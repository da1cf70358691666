#include "services/SettingForms.h"

#include <algorithm>

namespace settingforms {
namespace {
bool AllDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}
}  // namespace

bool IsMediationAppKey(std::string_view s) {
    return s.size() == 8 &&
           std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool IsAdUnitId(std::string_view s) {
    if (s.size() != 38) return false;
    const std::string_view prefix = s.substr(0, 11);
    const bool prefixOk =
        std::all_of(prefix.begin(), prefix.end(), [](char c) { return (c >= 'a' && c <= 'z') || c == '-'; });
    return prefixOk && AllDigits(s.substr(11, 16)) && s[27] == '/' && AllDigits(s.substr(28, 10));
}

bool IsDigits(std::string_view s, size_t count) { return s.size() == count && AllDigits(s); }

bool IsHttpsAddress(std::string_view s) {
    constexpr std::string_view scheme = "https://";
    if (s.substr(0, scheme.size()) != scheme || s.size() == scheme.size()) return false;
    const char host = s[scheme.size()];
    return host != '/' && host != ':' && host != '@' &&
           std::none_of(s.begin(), s.end(), [](char c) { return c <= ' ' || c == '"' || c == '\\' || c == 0x7f; });
}

}  // namespace settingforms
