#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace kuldar {

// What analytics reads of robot management to name the connected robot in every report. Robot
// management installs it on the shared manager (AnalyticsManager::setRobotState); read on the
// main thread only, and never changes anything.
class AnalyticsRobotState {
public:
    virtual ~AnalyticsRobotState() = default;
    virtual bool isRobotConnected() const = 0;
    // The connected robot's model as the application's robot type number (0 when none was set).
    virtual int robotType() const = 0;
    // The statistics id the robot reported, -1 when none was received.
    virtual qint64 robotStatsId() const = 0;
    // The display name of the robot model table's row for `robotType`, none without a row.
    virtual std::optional<QString> robotTypeName(int robotType) const = 0;
};

}  // namespace kuldar
