#pragma once

#include "app/content/service/ServerReachability.h"

namespace kuldar {

// The system's answer: the platform's reachability, and the transport medium the system's network
// information names (no Wi-Fi where it cannot tell).
class SystemServerReachability : public ServerReachability {
public:
    // The one monitor, started on first use.
    static SystemServerReachability& shared();

    bool isReachable() const override;
    bool isReachableViaWiFi() const override;
    // A service on this machine or its own link (the simulated school) answers without a network.
    bool reaches(const QUrl& service) const override;
    bool reachesViaWiFi(const QUrl& service) const override;
};

}  // namespace kuldar
