#pragma once

#include "app/content/ActivityContainerModel.h"

namespace kuldar {

// A page of a class's activities: an activity page whose activities come under "activities".
class RurorivadActivityContainerModel : public ActivityContainerModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Throws the mapper's error for a page that does not map.
    static std::shared_ptr<RurorivadActivityContainerModel> fromJson(const QJsonValue& value);
};

}  // namespace kuldar
