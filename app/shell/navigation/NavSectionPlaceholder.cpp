/*
 * Builds a placeholder screen whose untranslated name is kept as object name and screen name,
 * while the title and texts are localized.
 */
#include "app/shell/navigation/NavSectionPlaceholder.h"

#include "app/platform/StringTable.h"

namespace kuldar {

NavSectionPlaceholder::NavSectionPlaceholder(const QString& screenName, const QString& whatComes, QWidget* parent)
    : StartupPlaceholderScreen(localized(screenName), localized(whatComes), parent), screenName_(screenName) {
    setObjectName(screenName);
    setTitle(localized(screenName));
}

}  // namespace kuldar
