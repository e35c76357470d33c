#pragma once

#include <QStringList>

namespace kuldar {

// The application's folders in the user's configuration, cache, data and state folders, and the
// organisation's folder each sits in (which holds the application's own settings file beside
// it). They hold the class code, the sign-in's user and the user's work, so they are the user's
// alone: made owner-only, and what an earlier version (or another tool) left open is tightened
// at every start.
class PrivateUserFolders {
public:
    // The organisation's folders (or the application's, when it sits in none).
    static QStringList roots();
    // Makes the application's folders owner-only and tightens everything under the roots.
    static void secure();
};

}  // namespace kuldar
