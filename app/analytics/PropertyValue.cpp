/*
 * Defines the property-value table's shared operations from its word list.
 */
#include "app/analytics/PropertyValue.h"

#include "app/analytics/VocabularyTable.h"

KQ_ANALYTICS_TABLE_DEFINITIONS(PropertyValue, "propertyValue", KQ_PROPERTY_VALUE_WORDS)
