#pragma once

#include "app/analytics/AnalyticsWord.h"

// The table's words, in their fixed order. One list makes the fields,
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
    KQ_ANALYTICS_TABLE_OPERATIONS(ErrorType)
};

}  // namespace kuldar
