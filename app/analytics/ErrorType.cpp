/*
 * Generates ErrorType's member definitions from its word list and resource key.
 */
#include "app/analytics/ErrorType.h"

#include "app/analytics/VocabularyTable.h"

KQ_ANALYTICS_TABLE_DEFINITIONS(ErrorType, "errorType", KQ_ERROR_TYPE_WORDS)
