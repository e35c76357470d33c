#pragma once

#include "app/content/filters/GradeLevelAndLanguageFilterOptionsModel.h"

#include <QJsonValue>

namespace kuldar {

// The service's options of the activity lists (the answer to OPTIONS on the version-2
// "activities/"): the grade scale and the languages.
class ActivityOptionsModel : public BaseModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Throws the mapper's error for a reply that is no object or does not fit.
    static std::shared_ptr<ActivityOptionsModel> fromJson(const QJsonValue& reply);

    std::shared_ptr<GradeLevelAndLanguageFilterOptionsModel> gradeLevelsAndLanguages() const {
        return object<GradeLevelAndLanguageFilterOptionsModel>(QStringLiteral("gradeLevelsAndLanguages"));
    }
};

}  // namespace kuldar
