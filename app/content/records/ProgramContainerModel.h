#pragma once

#include "app/content/models/PageableModel.h"
#include "app/content/records/ProgramModel.h"

namespace kuldar {

// A page of the user's programs.
class ProgramContainerModel : public PageableModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Throws the mapper's error for a page that does not map.
    static std::shared_ptr<ProgramContainerModel> fromJson(const QJsonValue& value);

    // What was loaded followed by the page, with the page's next address.
    static std::shared_ptr<ProgramContainerModel> appending(const ProgramContainerModel& loaded, const ProgramContainerModel& page);

    QList<ProgramModelPtr> results() const { return objects<ProgramModel>(QStringLiteral("results")); }
};

using ProgramContainerPtr = std::shared_ptr<ProgramContainerModel>;

}  // namespace kuldar
