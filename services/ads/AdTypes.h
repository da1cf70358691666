#pragma once
// Small types shared by the advertising services and their callers.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ads {

// A placement's size in device-independent points, as ad services state them.
struct AdSize {
    float width = 0, height = 0;
};
inline constexpr AdSize kStandardBanner{320, 50};
inline constexpr AdSize kMediumRectangle{300, 250};

enum class AdPosition { Top, Bottom };

struct AdError {
    int32_t code = 0;
    std::string description;
};

// What a rewarded video pays out.
struct RewardPlacement {
    std::string rewardName;
    int32_t rewardAmount = 0;
};

// An empty load request, built as a banner service expects it.
struct AdRequest {
    static AdRequest Build() { return {}; }
};

// One event of a service with any number of subscribers, called in the order
// they subscribed.
template <class... Args>
class AdEvent {
public:
    using Handler = std::function<void(Args...)>;
    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    void Emit(Args... args) const {
        const auto copy = handlers_;  // a handler may subscribe more
        for (const auto& h : copy) h(args...);
    }
    size_t subscribers() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace ads
