#pragma once

#include "app/content/records/RobotModelRecord.h"

#include <QJsonValue>
#include <QList>
#include <QVariant>

namespace kuldar {

// Robots as the upload bodies send them: their service identifiers, in order.
class RobotIdentifiers {
public:
    // The identifiers of the robots that have one, in order.
    static QList<qint64> of(const RobotModelList& robots);
    // A JSON array of the numbers, held as a raw JSON value of a body.
    static QVariant toJson(const QList<qint64>& identifiers);
    static QList<qint64> fromJson(const QVariant& value);
};

}  // namespace kuldar
