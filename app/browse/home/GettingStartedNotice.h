#pragma once

#include <QString>

#include <optional>

namespace kuldar {

struct Notification;

// The settings screen's notice that the Getting Started setting changed, as the nested pages read it.
class GettingStartedNotice {
public:
    static inline const QString name = QStringLiteral("gettingStartedSettingChangedNotification");
    static inline const QString hasDismissedGettingStartedKey = QStringLiteral("hasDismissedGettingStarted");

    // The new value, when the notice carries one: a Bool, or the number the settings screen posts.
    static std::optional<bool> hasDismissedGettingStarted(const Notification& notification);
};

}  // namespace kuldar
