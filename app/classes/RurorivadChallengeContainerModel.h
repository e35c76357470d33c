#pragma once

#include "app/content/ChallengeContainerModel.h"

namespace kuldar {

// A page of a class's challenges: a challenge page whose challenges come under "challenges".
class RurorivadChallengeContainerModel : public ChallengeContainerModel {
public:
    static const JsonClass& describedClass();
    const JsonClass& jsonClass() const override { return describedClass(); }
    // Throws the mapper's error for a page that does not map.
    static std::shared_ptr<RurorivadChallengeContainerModel> fromJson(const QJsonValue& value);
};

}  // namespace kuldar
