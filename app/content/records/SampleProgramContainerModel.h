#pragma once

#include "app/content/models/PageableModel.h"
#include "app/content/records/SampleProgramModel.h"

namespace kuldar {

// A page of the maker's sample programs.
class SampleProgramContainerModel : public PageableModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Throws the mapper's error for a page that does not map.
    static std::shared_ptr<SampleProgramContainerModel> fromJson(const QJsonValue& value);

    QList<std::shared_ptr<SampleProgramModel>> results() const { return objects<SampleProgramModel>(QStringLiteral("results")); }
};

}  // namespace kuldar
