#pragma once

#include "app/platform/json/JsonModel.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

// How the service's records are read beyond their key tables.
namespace kuldar::ServiceKeys {

// A conversion hook for identifiers: the service sends some as numbers, the application keeps
// them as text ("id": 42 reads as "42").
QJsonValue identifierText(JsonModel& target, const QJsonValue& value);
// Throws the mapper's error when `object` lacks one of `keys` or holds null there: a record whose
// required fields are missing is no record.
void requireKeys(const QJsonObject& object, const QString& className, const QStringList& keys);

}  // namespace kuldar::ServiceKeys
