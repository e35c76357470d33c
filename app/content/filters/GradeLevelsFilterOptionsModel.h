#pragma once

#include "app/content/models/BaseModel.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace kuldar {

// The grade scale: the grade named displayNames[i] has the number minValue + i, the number the
// grade filter sends and version-1 activities hold in their grade fields.
class GradeLevelsFilterOptionsModel : public BaseModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }

    // The scale in force until the service's arrives: 1 "Pre-K", 2 "K", 3 "1" ... 14 "12", 15 "12+".
    static std::shared_ptr<GradeLevelsFilterOptionsModel> defaultGradeLevels();

    std::optional<qint64> minValue() const { return integer(QStringLiteral("minValue")); }
    std::optional<qint64> maxValue() const { return integer(QStringLiteral("maxValue")); }
    QStringList displayNames() const { return texts(QStringLiteral("displayNames")); }
    // The name of a grade number, or none outside the scale.
    std::optional<QString> displayNameForValue(qint64 value) const;
};

}  // namespace kuldar
