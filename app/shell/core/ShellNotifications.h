#pragma once

#include <QString>

namespace kuldar {

// Posted (no sender, no user info) when the managed configuration shows or hides the community
// activities tab; the navigation rebuilds its activity tabs.
inline const QString communityActivitiesTabConfigChanged = QStringLiteral("communityActivitiesTabConfigChanged");
// Posted (no sender, no user info) by a screen's drive item; the main screen opens the driving
// screen.
inline const QString ToggleDriveNotification = QStringLiteral("ToggleDriveNotification");
// Posted (no sender, no user info) when the user asks to sign in (the sign-in gate's "Sign In
// Now"); the main screens open the sign-in flow.
inline const QString ToggleLoginNotification = QStringLiteral("ToggleLoginNotification");
// Posted by the content service client when the service no longer accepts the stored sign-in.
inline const QString ServerManager_ExpiredAuthenticationNotification =
    QStringLiteral("ServerManager_ExpiredAuthenticationNotification");

}  // namespace kuldar
