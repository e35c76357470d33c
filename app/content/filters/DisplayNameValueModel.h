#pragma once

#include "app/content/models/BaseModel.h"

#include <QJsonValue>

#include <optional>

namespace kuldar {

// A catalogue entry of the filter screens: a number sent in the query and the name shown. Its
// kinds read the two from keys of their own.
class DisplayNameValueModel : public BaseModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }

    std::optional<qint64> value() const { return integer(QStringLiteral("value")); }
    std::optional<QString> displayName() const { return text(QStringLiteral("displayName")); }

protected:
    // The class of a kind whose value and name are read from `valueKey` and `nameKey`.
    static JsonClass describedClass(const QString& name, const QString& valueKey, const QString& nameKey);
};

}  // namespace kuldar
