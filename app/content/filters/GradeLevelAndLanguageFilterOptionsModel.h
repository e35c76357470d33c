/*
 * Holds the languages and the grade scale decoded from one options object. The accessors find
 * their values by the field names given in describedClass, so a name must be changed in both
 * places together.
 */
#pragma once

#include "app/content/filters/GradeLevelsFilterOptionsModel.h"
#include "app/content/filters/LanguageFilterOptionModel.h"

namespace kuldar {

// The activities' grade scale ("ages") and languages.
class GradeLevelAndLanguageFilterOptionsModel : public BaseModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }

    QList<std::shared_ptr<LanguageFilterOptionModel>> languages() const { return objects<LanguageFilterOptionModel>(QStringLiteral("languages")); }
    std::shared_ptr<GradeLevelsFilterOptionsModel> gradeLevels() const { return object<GradeLevelsFilterOptionsModel>(QStringLiteral("gradeLevels")); }
};

}  // namespace kuldar
