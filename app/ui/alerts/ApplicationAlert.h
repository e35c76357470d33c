#pragma once

#include <QString>

namespace kuldar {

// An alert of the application's own with one "OK" button, over whatever screen is on top of the
// key window: for what the user must hear of whichever screen is up (a full disk, a sign-in kept
// only for this run). Without a window it is only logged.
class ApplicationAlert {
public:
    static void show(const QString& title, const QString& message);
};

}  // namespace kuldar
