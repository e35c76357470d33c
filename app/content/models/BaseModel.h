#pragma once

#include "app/platform/json/JsonClass.h"
#include "app/platform/json/JsonObject.h"

namespace kuldar {

// The base of the application's plain JSON records: a property without a key of its own is read
// and written under its name in lower snake case ("canDeleteAccount" as "can_delete_account").
// A subclass describes itself with describedClass(name, properties), giving a key only where the
// service's differs from that rule.
class BaseModel : public JsonObject {
public:
    // "canDeleteAccount" -> "can_delete_account": each capital letter becomes "_" and its small
    // letter.
    static QString keyForPropertyName(const QString& propertyName);
    // The class with every empty key filled in by the rule.
    static JsonClass describedClass(const QString& name, QList<JsonProperty> properties);
};

}  // namespace kuldar
