/*
 * Converts robots to a list of identifiers, and that list to and from the JSON array kept in an
 * upload body.
 */
#include "app/content/edits/RobotIdentifiers.h"

#include <QJsonArray>

namespace kuldar {

// Null entries and robots without an identifier are skipped, but an identifier of 0 is kept;
// compareRobots relies on seeing it.
QList<qint64> RobotIdentifiers::of(const RobotModelList& robots) {
    QList<qint64> identifiers;
    for (const auto& robot : robots)
        if (robot)
            if (const std::optional<qint64> identifier = robot->identifier()) identifiers.append(*identifier);
    return identifiers;
}

QVariant RobotIdentifiers::toJson(const QList<qint64>& identifiers) {
    QJsonArray array;
    for (const qint64 identifier : identifiers) array.append(identifier);
    return QVariant::fromValue(QJsonValue(array));
}

QList<qint64> RobotIdentifiers::fromJson(const QVariant& value) {
    QList<qint64> identifiers;
    // A value that is no array gives an empty list, and an entry that is no integer becomes 0.
    for (const QJsonValue& entry : value.toJsonValue().toArray()) identifiers.append(entry.toInteger());
    return identifiers;
}

}  // namespace kuldar
