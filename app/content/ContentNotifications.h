#pragma once

#include <QString>

namespace kuldar {

// Posted (no sender) when the program a canvas shows got a new identifier, after the store has
// it: the copy of a program the user did not own, or a program the service now knows under its
// own identifier. The new identifier is under newIdentifierKey; for an upload the service
// identified, the one it had is under oldIdentifierKey.
inline const QString kProgramIdentifierUpdatedNotification = QStringLiteral("kProgramIdentifierUpdatedNotification");
inline const QString newIdentifierKey = QStringLiteral("newIdentifier");
inline const QString oldIdentifierKey = QStringLiteral("oldIdentifier");

}  // namespace kuldar
