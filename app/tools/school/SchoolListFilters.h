#pragma once

#include "app/tools/school/SchoolCall.h"

#include <QJsonObject>

namespace kuldar {

// The list filters the activity and program routes share, in both query vocabularies the
// application speaks (the second generation's name first).
namespace SchoolListFilters {

// The robot chosen ("products", else "robot"; numbers, comma-separated) is among the record's
// "robots"; true when none is chosen.
bool forRobot(const SchoolCall& call, const QJsonObject& record);
// The search text ("search", else "keyword") is part of `text`, in any case; true without one.
bool forSearch(const SchoolCall& call, const QString& text);

}  // namespace SchoolListFilters

}  // namespace kuldar
