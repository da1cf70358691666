#pragma once
// How the device can reach the network. On desktop there is no carrier data
// network: any non-loopback interface that is up counts as a local network.
#include <optional>

namespace engine {

enum class Reachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

class NetworkReachability {
public:
    static Reachability Current();
    // Answers `value` instead of asking the device (nullopt: ask it again).
    static void Override(std::optional<Reachability> value);
};

}  // namespace engine
