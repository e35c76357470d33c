/*
 * Describes an entry made of a number and a name, with the JSON keys passed in, so that kinds with
 * other keys still fill the fields value() and displayName() read.
 */
#include "app/content/filters/DisplayNameValueModel.h"

namespace kuldar {

JsonClass DisplayNameValueModel::describedClass(const QString& name, const QString& valueKey, const QString& nameKey) {
    return BaseModel::describedClass(name, {{QStringLiteral("value"), valueKey, JsonType::Integer}, {QStringLiteral("displayName"), nameKey}});
}

const JsonClass& DisplayNameValueModel::describedClass() {
    static const JsonClass described =
        describedClass(QStringLiteral("DisplayNameValueModel"), QStringLiteral("value"), QStringLiteral("displayName"));
    return described;
}

}  // namespace kuldar
