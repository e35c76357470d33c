/*
 * Decides by the host alone: "x.invalid" is unset, while "notinvalid" counts as set.
 */
#include "app/platform/UnsetAddress.h"

namespace kuldar {

bool UnsetAddress::isUnset(const QUrl& url) {
    const QString host = url.host().toLower();
    return host.isEmpty() || host == QLatin1String("invalid") || host.endsWith(QLatin1String(".invalid"));
}

}  // namespace kuldar
