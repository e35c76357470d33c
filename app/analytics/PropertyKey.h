#pragma once

#include "app/analytics/AnalyticsWord.h"

// The table's words, in their fixed order. One list makes the fields,
// the resource keys and the mapping, so they cannot drift apart.
#define KQ_PROPERTY_KEY_WORDS(X) \
    X(activityId) X(assignmentId) X(duration) X(category) X(contentId) X(currentVersionNordic) \
    X(currentVersionST) X(filterType) X(from) X(latestVersionNordic) X(latestVersionST) X(leftMotorStatus) \
    X(leftMotorTemperature) X(loggedIn) X(message) X(needsUpdate) X(needsVerification) X(online) \
    X(percentComplete) X(programId) X(programTitle) X(response) X(rightMotorStatus) X(rightMotorTemperature) \
    X(robot) X(robotType) X(scanned) X(size) X(sortValue) X(stepNumber) X(totalSteps) X(type) \
    X(activityCode) X(codeStatus) X(source) X(toggleSetting) X(buttonType) X(status)

namespace kuldar {

// The keys of the properties sent with analytics events.
// Every word is absent until the resource's "propertyKey" object fills it; texts are kept exactly as
// the resource spells them.
class PropertyKey {
public:
    KQ_PROPERTY_KEY_WORDS(KQ_ANALYTICS_WORD_MEMBER)
    KQ_ANALYTICS_TABLE_OPERATIONS(PropertyKey)
};

}  // namespace kuldar
