/*
 * Generates EventName's member definitions from its word list and resource key.
 */
#include "app/analytics/EventName.h"

#include "app/analytics/VocabularyTable.h"

KQ_ANALYTICS_TABLE_DEFINITIONS(EventName, "eventName", KQ_EVENT_NAME_WORDS)
