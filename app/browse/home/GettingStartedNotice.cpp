/*
 * Reads the dismissed flag out of a notification's user info.
 */
#include "app/browse/home/GettingStartedNotice.h"

#include "app/platform/NotificationCenter.h"

namespace kuldar {

std::optional<bool> GettingStartedNotice::hasDismissedGettingStarted(const Notification& notification) {
    const QVariant value = notification.userInfo.value(hasDismissedGettingStartedKey);
    const int type = value.metaType().id();
    // A missing key gives an invalid QVariant and so nullopt; the number 0 reads as false and 1 as
    // true.
    if (type == QMetaType::Bool || type == QMetaType::Int || type == QMetaType::LongLong) return value.toBool();
    return std::nullopt;
}

}  // namespace kuldar
