#pragma once

#include "app/content/ActivityModel.h"
#include "app/content/models/PageableModel.h"

namespace kuldar {

// The pages of one activity list loaded so far: their activities in order and the address of the
// next page. A loaded list is never changed: each page makes a new container.
class ActivityContainerModel : public PageableModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Throws the mapper's error for a page that does not map.
    static std::shared_ptr<ActivityContainerModel> fromJson(const QJsonValue& value);
    // What was loaded followed by the page, with the page's next address.
    static std::shared_ptr<ActivityContainerModel> appending(const ActivityContainerModel& loaded, const ActivityContainerModel& page);

    QList<ActivityModelPtr> results() const { return objects<ActivityModel>(QStringLiteral("results")); }
};

using ActivityContainerPtr = std::shared_ptr<ActivityContainerModel>;

}  // namespace kuldar
