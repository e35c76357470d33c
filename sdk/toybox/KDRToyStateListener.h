#pragma once

#include "sdk/core/KDRDiscoveryInfo.h"
#include "sdk/core/KDRError.h"

#include <memory>
#include <string>

class KDRToy;

// A listener of the toy box. The toy box holds its listeners weakly and calls them only on the
// main queue, each event by its own task; a listener gone before its task runs hears nothing.
class KDRToyStateListener {
public:
    virtual ~KDRToyStateListener() = default;

    // A robot passed the filter of a running scan.
    virtual void toyFoundWithDiscoveryInfo(const KDRDiscoveryInfo& discoveryInfo) = 0;
    // The error has the domain "com.kuldar.sdk" and says why.
    virtual void toyFailedToConnectWithName(const std::string& name, const KDRError& error) = 0;
    // Connected, but the robot's main application is corrupt; the connection stays.
    virtual void toyCorrupt(const std::shared_ptr<KDRToy>& toy) = 0;
    // Connected and initialised.
    virtual void toyReady(const std::shared_ptr<KDRToy>& toy) = 0;
    // Disconnected; the toy box no longer holds a toy of that name.
    virtual void toyPutAwayWithName(const std::string& name) = 0;
};
