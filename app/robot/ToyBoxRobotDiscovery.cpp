/*
 * Passes discovery requests to the toy box and keeps what is needed to undo them: filter_ is set
 * while a scan runs, robotName_ once a robot has been asked for.
 */
#include "app/robot/ToyBoxRobotDiscovery.h"

#include "app/robot/model/RobotType.h"
#include "app/robot/model/RobotTypeDictionary.h"
#include "sdk/toybox/KDRToyBox.h"

namespace kuldar {

void ToyBoxRobotDiscovery::startDiscoveryWithType(int robotType) {
    if (filter_ || robotType == RobotTypeNone || !RobotTypeDictionary::robotTypeDictionaryForType(robotType)) return;
    filter_ = KDRToyFilter::filterWithTypes({RobotTypeDictionary::robotPrefixForType(robotType).toStdString()});
    toyBox_.lookForToys(*filter_);
}

void ToyBoxRobotDiscovery::stopDiscovery() {
    if (!filter_) return;
    toyBox_.stopLookingForToys(*filter_);
    filter_.reset();
}

void ToyBoxRobotDiscovery::connectToRobotWithName(const QString& name) {
    // The scan ends before the robot is readied, and the name is kept for disconnect to put away.
    stopDiscovery();
    robotName_ = name;
    toyBox_.readyToyWithName(name.toStdString());
}

void ToyBoxRobotDiscovery::connectionTimedOutWithName(const QString& name) {
    // A timeout for another name leaves the remembered robot in place.
    if (robotName_ == name) robotName_.reset();
    toyBox_.putAwayToyWithName(name.toStdString());
}

void ToyBoxRobotDiscovery::disconnect(bool) {
    stopDiscovery();
    if (!robotName_) return;
    toyBox_.putAwayToyWithName(robotName_->toStdString());
    robotName_.reset();
}

}  // namespace kuldar
