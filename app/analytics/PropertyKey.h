#pragma once

#include "app/analytics/AnalyticsWord.h"

#include <QStringList>
#include <QVariantMap>

#include <optional>

// The words of the table, in the order the resource documents them. One list makes the fields,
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

    // The words' keys in the resource, in declaration order.
    static const QStringList& fieldNames();
    // Fills each word from the entry of the same name; a missing or null entry leaves the word
    // absent, other keys are ignored. Throws Error when an entry is not a text.
    static PropertyKey fromDictionary(const QVariantMap& dictionary);
    // The word kept under a resource key, or none (also for a key the table does not have).
    std::optional<QString> word(const QString& fieldName) const;
};

}  // namespace kuldar
