#pragma once

#include "app/robot/RobotDiscovery.h"
#include "sdk/toybox/KDRToyFilter.h"

#include <optional>

class KDRToyBox;

namespace kuldar {

// The least of robot discovery that the robot manager's lifecycle needs until the discovery
// manager is built: it hands the lifecycle's requests to the toy box and remembers the scan and
// the robot it started, so that it can stop them again. It hears nothing back from the toy box,
// so a robot it readies does not reach the robot manager yet.
//
// Main thread only.
class ToyBoxRobotDiscovery : public RobotDiscovery {
public:
    explicit ToyBoxRobotDiscovery(KDRToyBox& toyBox) : toyBox_(toyBox) {}

    // Looks for robots by the model's advertising-name prefix; nothing for a type without a row
    // or while a scan runs.
    void startDiscoveryWithType(int robotType) override;
    void stopDiscovery() override;
    void connectToRobotWithName(const QString& name) override;
    void connectionTimedOutWithName(const QString& name) override;
    // Stops the scan and puts away the robot this readied, if any.
    void disconnect(bool immediately) override;

private:
    KDRToyBox& toyBox_;
    std::optional<KDRToyFilter> filter_;
    std::optional<QString> robotName_;
};

}  // namespace kuldar
