#pragma once

#include "app/content/records/LearningStandardModel.h"

namespace kuldar {

// One jurisdiction's set of standards. Its standards are not read by the mapper: they are every
// "standards" entry of every "standard_sets" entry, flattened in order.
class StandardSetModel : public JsonObject {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    static std::shared_ptr<StandardSetModel> fromJson(const QJsonObject& object);

    std::optional<QString> identifier() const { return text(QStringLiteral("identifier")); }
    std::optional<QString> abbreviation() const { return text(QStringLiteral("abbreviation")); }
    QList<std::shared_ptr<LearningStandardModel>> standards() const { return objects<LearningStandardModel>(QStringLiteral("standards")); }
};

}  // namespace kuldar
