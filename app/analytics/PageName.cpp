/*
 * Defines the page-name table's shared operations from its word list.
 */
#include "app/analytics/PageName.h"

#include "app/analytics/VocabularyTable.h"

KQ_ANALYTICS_TABLE_DEFINITIONS(PageName, "pageName", KQ_PAGE_NAME_WORDS)
