#pragma once

#include <QJsonValue>
#include <QString>

namespace kuldar {

// Booleans as the service's request parameters spell them.
class DataTypes {
public:
    static QString jsonStringFromBOOL(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
    static QJsonValue jsonFromBOOL(bool value) { return QJsonValue(value); }
};

}  // namespace kuldar
