/*
 * Hands the file's URL to any destination but messaging, which gets an invalid QVariant, and words
 * the subject by whether the file is a picture, whatever the destination.
 */
#include "app/ui/popups/special/ProgramFileItemProvider.h"

#include "app/platform/StringTable.h"

namespace kuldar {

QVariant ProgramFileItemProvider::itemForActivity(ShareDestination destination) const {
    if (destination == ShareDestination::Messaging) return {};
    return fileUrl;
}

QString ProgramFileItemProvider::subjectForActivity(ShareDestination) const {
    return isImage ? localized(QStringLiteral("Kuldar Quev: A sensor graph was shared with you"))
                   : localized(QStringLiteral("Kuldar Quev: Sensor data was shared with you"));
}

}  // namespace kuldar
