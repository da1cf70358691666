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

// The whole authority is read, so that "https://good.example@evil.example/"
// (a user name before the real host) or "https://good.example:x@evil..." can
// never pass for the host it starts with: it must be a plain host name with
// an optional port, and nothing else.
bool IsHttpsAddress(std::string_view s) {
    constexpr std::string_view scheme = "https://";
    if (s.substr(0, scheme.size()) != scheme) return false;
    if (std::any_of(s.begin(), s.end(), [](char c) { return c <= ' ' || c == '"' || c == '\\' || c == 0x7f; }))
        return false;
    const std::string_view rest = s.substr(scheme.size());
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5 || !AllDigits(port)) return false;
    }
    if (host.empty() || host.size() > 253 || host.front() == '.' || host.back() == '.' || host.front() == '-') return false;
    if (host.find("..") != std::string_view::npos) return false;
    return std::all_of(host.begin(), host.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
    });
}

}  // namespace settingforms
