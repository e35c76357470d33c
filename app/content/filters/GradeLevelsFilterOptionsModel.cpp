/*
 * Describes a grade scale, supplies the default one and turns a grade number into its name. The
 * names stand in grade order, and the first belongs to the minimum.
 */
#include "app/content/filters/GradeLevelsFilterOptionsModel.h"

namespace kuldar {

const JsonClass& GradeLevelsFilterOptionsModel::describedClass() {
    static const JsonClass described = BaseModel::describedClass(QStringLiteral("GradeLevelsFilterOptionsModel"),
                                                                 {{QStringLiteral("minValue"), QStringLiteral("min"), JsonType::Integer},
                                                                  {QStringLiteral("maxValue"), QStringLiteral("max"), JsonType::Integer},
                                                                  {QStringLiteral("displayNames"), QStringLiteral("names"), JsonType::TextList}});
    return described;
}

std::shared_ptr<GradeLevelsFilterOptionsModel> GradeLevelsFilterOptionsModel::defaultGradeLevels() {
    auto scale = std::make_shared<GradeLevelsFilterOptionsModel>();
    scale->setJsonValue(QStringLiteral("minValue"), qlonglong(1));
    scale->setJsonValue(QStringLiteral("maxValue"), qlonglong(15));
    // Two names, then "1" to "12", then "12+" make fifteen, one for each number from 1 to 15.
    QStringList names{QStringLiteral("Pre-K"), QStringLiteral("K")};
    for (int grade = 1; grade <= 12; ++grade) names << QString::number(grade);
    names << QStringLiteral("12+");
    scale->setJsonValue(QStringLiteral("displayNames"), names);
    return scale;
}

std::optional<QString> GradeLevelsFilterOptionsModel::displayNameForValue(qint64 value) const {
    // Both numbers are the service's: their difference is taken where it cannot overflow.
    const qint64 lowest = minValue().value_or(0);
    const QStringList names = displayNames();
    // Must precede the subtraction, which would wrap to a huge index for a value below the
    // minimum.
    if (value < lowest) return std::nullopt;
    const quint64 index = quint64(value) - quint64(lowest);
    // The list of names sets the upper bound, not maxValue. In the default scale 3 gives index 2,
    // "1"; 16 gives index 15, which has no name.
    if (index >= quint64(names.size())) return std::nullopt;
    return names.at(qsizetype(index));
}

}  // namespace kuldar
