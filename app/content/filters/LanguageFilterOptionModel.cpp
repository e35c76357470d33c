/*
 * Ties the inherited value and display name to the service's keys "value" and "name", described
 * once on first use.
 */
#include "app/content/filters/LanguageFilterOptionModel.h"

namespace kuldar {

const JsonClass& LanguageFilterOptionModel::describedClass() {
    static const JsonClass described =
        DisplayNameValueModel::describedClass(QStringLiteral("LanguageFilterOptionModel"), QStringLiteral("value"), QStringLiteral("name"));
    return described;
}

}  // namespace kuldar
