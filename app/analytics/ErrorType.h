#pragma once

#include "app/analytics/AnalyticsWord.h"

#include <QStringList>
#include <QVariantMap>

#include <optional>

// The words of the table, in the order the resource documents them. One list makes the fields,
// the resource keys and the mapping, so they cannot drift apart.
#define KQ_ERROR_TYPE_WORDS(X) \
    X(invalidModelNumber) X(programError) X(sensorDbException) X(sensorDbShrink)

namespace kuldar {

// The names of the errors reported to analytics.
// Every word is absent until the resource's "errorType" object fills it; texts are kept exactly as
// the resource spells them.
class ErrorType {
public:
    KQ_ERROR_TYPE_WORDS(KQ_ANALYTICS_WORD_MEMBER)

    // The words' keys in the resource, in declaration order.
    static const QStringList& fieldNames();
    // Fills each word from the entry of the same name; a missing or null entry leaves the word
    // absent, other keys are ignored. Throws Error when an entry is not a text.
    static ErrorType fromDictionary(const QVariantMap& dictionary);
    // The word kept under a resource key, or none (also for a key the table does not have).
    std::optional<QString> word(const QString& fieldName) const;
};

}  // namespace kuldar
