/*
 * Reads the reachability once and logs one fixed sentence for each of its three states; the result
 * is neither returned nor kept.
 */
#include "services/ConectCheck.h"

#include "engine/Log.h"
#include "engine/services/NetworkReachability.h"

void ConectCheck::Check() {
    switch (engine::NetworkReachability::Current()) {
        case engine::Reachability::NotReachable: engine::Log("ネットワークには到達不可"); break;
        case engine::Reachability::ViaCarrierDataNetwork: engine::Log("キャリアデータネットワーク経由で到達可能"); break;
        case engine::Reachability::ViaLocalAreaNetwork: engine::Log("Wifiまたはケーブル経由で到達可能"); break;
    }
}
