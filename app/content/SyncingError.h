#pragma once

#include "app/platform/Error.h"

#include <QString>

namespace kuldar {

// Why the challenge sync could not send something. The codes are the cases' positions and stay
// as they are: callers compare them.
enum class SyncingError {
    parsing = 0,          // a reply the JSON mapper could not read
    uploadChallenge = 1,  // the get-or-assign reply held no challenge
    uploadAnswer = 2,     // no answer came back, or a photo answer's picture could not be read
    getAnswer = 3,        // kept for its number; nothing raises it
    attachProgram = 4,    // the program is missing or in no state to be attached
    uploadProgram = 5,    // the program's upload gave no program back
};

namespace SyncingErrors {

inline const QString errorDomain = QStringLiteral("SyncingError");

Error error(SyncingError error);
// Whether `error` is the challenge sync's `which`.
bool is(const Error& error, SyncingError which);
// Whether the work was called off (a cancelled operation or request), not refused.
bool isCancellation(const Error& error);

}  // namespace SyncingErrors

}  // namespace kuldar
