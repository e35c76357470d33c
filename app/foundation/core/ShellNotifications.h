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
// Posted (no sender, no user info) when the user asks for the connection help; the main screens
// open it.
inline const QString ToggleConnectionHelpNotification = QStringLiteral("ToggleConnectionHelpNotification");
// Posted (no sender) by the account manager when the review prompt is due; the main tab screen
// shows it.
inline const QString ShowAppReviewNotification = QStringLiteral("ShowAppReviewNotification");
// Posted (no sender) when the user leaves a program's canvas; during the tutorial the main tab
// screen goes on to the activities.
inline const QString ExitCanvasNotification = QStringLiteral("ExitCanvasNotification");
// Posted (no sender, no user info) by the main navigation container once it has followed a new
// window size; the live sensor panel lays its drawer out again.
inline const QString ViewDidResizeNotification = QStringLiteral("ViewDidResizeNotification");
// Posted by the content service client when the service no longer accepts the stored sign-in.
inline const QString ServerManager_ExpiredAuthenticationNotification =
    QStringLiteral("ServerManager_ExpiredAuthenticationNotification");

}  // namespace kuldar
