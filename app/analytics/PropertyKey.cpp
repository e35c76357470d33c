/*
 * Defines the property-key table's shared operations from its word list.
 */
#include "app/analytics/PropertyKey.h"

#include "app/analytics/VocabularyTable.h"

KQ_ANALYTICS_TABLE_DEFINITIONS(PropertyKey, "propertyKey", KQ_PROPERTY_KEY_WORDS)
