#include "app/robot/ChosenRobotConnector.h"

#include "app/platform/NotificationCenter.h"
#include "app/robot/RobotDiscoveryInfo.h"
#include "app/robot/RobotDiscoveryManager.h"
#include "app/robot/RobotManager.h"
#include "app/robot/RobotNotifications.h"
#include "app/robot/model/RobotType.h"
#include "app/robot/model/RobotTypeDictionary.h"

namespace kuldar {

ChosenRobotConnector::ChosenRobotConnector(RobotManager& manager, int robotType, QObject* parent)
    : QObject(parent), manager_(manager) {
    NotificationCenter::defaultCenter().addObserver(RobotFoundNotification, this, [this](const Notification& found) {
        robotFound(found.userInfo.value(RobotDiscoveryManager::discoveryInfoKey).value<RobotDiscoveryInfo>().name());
    });
    manager_.scanForRobotsOfType(robotType);
}

int ChosenRobotConnector::robotTypeNamed(const QString& word) {
    bool isNumber = false;
    const int number = word.toInt(&isNumber);
    if (isNumber) return RobotTypeDictionary::robotTypeDictionaryForType(number) ? number : RobotTypeNone;
    for (const auto& [type, row] : RobotTypeDictionary::all()) {
        if (type == RobotTypeNone) continue;
        if (word.compare(row.prefix(), Qt::CaseInsensitive) == 0 || word.compare(row.typeString(), Qt::CaseInsensitive) == 0)
            return type;
    }
    return RobotTypeNone;
}

void ChosenRobotConnector::robotFound(const QString& name) {
    if (chosen_ || name.isEmpty()) return;
    chosen_ = true;
    manager_.connectToRobot(name);
}

}  // namespace kuldar
