#pragma once

#include "sdk/core/KDRDiscoveryInfo.h"
#include "sdk/core/KDRError.h"

#include <memory>
#include <string>

class KDRToy;

// A listener of the toy box. Every event comes on the main queue; a listener overrides those it
// wants.
class KDRToyStateListener {
public:
    virtual ~KDRToyStateListener() = default;

    virtual void toyFoundWithDiscoveryInfo(const KDRDiscoveryInfo& /*discoveryInfo*/) {}
    virtual void toyFailedToConnectWithName(const std::string& /*name*/, const KDRError& /*error*/) {}
    virtual void toyCorrupt(const std::shared_ptr<KDRToy>& /*toy*/) {}
    virtual void toyReady(const std::shared_ptr<KDRToy>& /*toy*/) {}
    virtual void toyPutAwayWithName(const std::string& /*name*/) {}
};
