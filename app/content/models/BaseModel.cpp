/*
 * Derives JSON keys from property names and fills them into class descriptions.
 */
#include "app/content/models/BaseModel.h"

namespace kuldar {

QString BaseModel::keyForPropertyName(const QString& propertyName) {
    QString key;
    key.reserve(propertyName.size() + 4);
    for (const QChar character : propertyName) {
        // Each capital is treated alone, so a run of them is split: "userID" becomes "user_i_d".
        if (character.isUpper()) {
            key += QLatin1Char('_');
            key += character.toLower();
        } else {
            key += character;
        }
    }
    return key;
}

JsonClass BaseModel::describedClass(const QString& name, QList<JsonProperty> properties) {
    // A key the subclass gave is kept; only empty ones are derived.
    for (JsonProperty& property : properties)
        if (property.key.isEmpty()) property.key = keyForPropertyName(property.name);
    return JsonClass{name, std::move(properties)};
}

}  // namespace kuldar
