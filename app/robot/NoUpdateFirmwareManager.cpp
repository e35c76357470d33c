/*
 * Answers the update check with an already finished NoUpdate, and logs the reason the first time
 * told_ is found false.
 */
#include "app/robot/NoUpdateFirmwareManager.h"

#include "app/platform/Futures.h"

#include <QDebug>

namespace kuldar {

QFuture<int> NoUpdateFirmwareManager::checkForUpdates() {
    if (!told_) {
        told_ = true;
        qInfo("No firmware files are known to this build: robots keep the firmware they have.");
    }
    return Futures::ready(static_cast<int>(NoUpdate));
}

}  // namespace kuldar
