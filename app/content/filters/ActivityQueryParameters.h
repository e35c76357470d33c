#pragma once

#include "app/content/filters/FilterModel.h"

#include <QVariantMap>

namespace kuldar {

// The query of an activity-list request, built from the list's filter. The service knows two
// vocabularies; the filter's version picks one (below 2 the first, 2 or above the second).
class ActivityQueryParameters {
public:
    // Names to texts or whole numbers; a later rule that writes a name already there replaces it.
    static QVariantMap createParamsWithFilter(const FilterModel& filter);
    // The whole number a text starts with, after blanks and a sign; 0 when it starts otherwise.
    static qint64 integerValue(const QString& text);
};

}  // namespace kuldar
