/*
 * Turns a command-line word into a robot model or name, and connects one matching robot. The
 * constructor listens for found robots and then starts the scan; each report goes to robotFound(),
 * which connects the first acceptable name and ignores the rest. The static helpers keep no state
 * and share the same lookups, so a word is read the same way by both.
 */
#include "app/robot/ChosenRobotConnector.h"

#include "app/platform/NotificationCenter.h"
#include "app/robot/RobotDiscoveryInfo.h"
#include "app/robot/RobotDiscoveryManager.h"
#include "app/robot/RobotManager.h"
#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotType.h"
#include "app/content/robots/RobotTypeDictionary.h"

namespace kuldar {

namespace {

// The model whose advertising prefix and a dash begin the name ("KS-F00D-OLD"); the classic
// robot's prefix ends in its own dash.
int robotTypeOfName(const QString& name) {
    for (const auto& [type, row] : RobotTypeDictionary::all()) {
        if (type == RobotTypeNone || row.prefix().isEmpty()) continue;
        const QString prefix = row.prefix() + QLatin1Char('-');
        // The name must go on after the dash: with the prefix "ZU", "ZU-0009" matches but "ZU-"
        // does not.
        if (name.size() > prefix.size() && name.startsWith(prefix, Qt::CaseInsensitive)) return type;
    }
    return RobotTypeNone;
}

int modelNamed(const QString& word) {
    for (const auto& [type, row] : RobotTypeDictionary::all()) {
        if (type == RobotTypeNone) continue;
        if (word.compare(row.prefix(), Qt::CaseInsensitive) == 0 || word.compare(row.typeString(), Qt::CaseInsensitive) == 0)
            return type;
    }
    return RobotTypeNone;
}

}  // namespace

ChosenRobotConnector::ChosenRobotConnector(RobotManager& manager, int robotType, const QString& robotName, QObject* parent)
    : QObject(parent), manager_(manager), robotName_(robotName) {
    // Observing comes before the scan, so a robot reported while the scan is starting is not
    // missed.
    NotificationCenter::defaultCenter().addObserver(RobotFoundNotification, this, [this](const Notification& found) {
        robotFound(found.userInfo.value(RobotDiscoveryManager::discoveryInfoKey).value<RobotDiscoveryInfo>().name());
    });
    manager_.scanForRobotsOfType(robotType, robotName_);
}

int ChosenRobotConnector::robotTypeNamed(const QString& word) {
    bool isNumber = false;
    const int number = word.toInt(&isNumber);
    // A number counts only if the robot table has a row for it; it is never tried as a name.
    if (isNumber) return RobotTypeDictionary::robotTypeDictionaryForType(number) ? number : RobotTypeNone;
    // Whole-word matches go first, and only a word that is neither prefix nor type name is tried
    // as a robot's name.
    const int model = modelNamed(word);
    return model != RobotTypeNone ? model : robotTypeOfName(word);
}

QString ChosenRobotConnector::robotNameIn(const QString& word) {
    bool isNumber = false;
    word.toInt(&isNumber);
    // "7", "ZU" and a word of no known prefix all give an empty name; "ZU-0009" comes back
    // unchanged.
    if (isNumber || modelNamed(word) != RobotTypeNone || robotTypeOfName(word) == RobotTypeNone) return {};
    return word;
}

void ChosenRobotConnector::robotFound(const QString& name) {
    if (chosen_ || name.isEmpty()) return;
    // With no name given, the first robot reported is taken, whatever its model; the scan's type
    // is what narrows the choice.
    if (!robotName_.isEmpty() && name.compare(robotName_, Qt::CaseInsensitive) != 0) return;
    // Set before connecting, so a report arriving during the call cannot start a second
    // connection.
    chosen_ = true;
    manager_.connectToRobot(name);
}

}  // namespace kuldar
