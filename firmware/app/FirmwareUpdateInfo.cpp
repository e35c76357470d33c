/*
 * Turns a check's result into analytics properties; the braces fill FirmwareUpdateAnalytics by
 * position, so two swapped versions would still compile.
 */
#include "firmware/app/FirmwareUpdateInfo.h"

namespace kuldar::firmware {

FirmwareUpdateAnalytics FirmwareUpdateInfo::analyticsDictionary() const {
    return {hasUpdate, CMSContentVersion::stringFromVersion(currentVersionNordic),
            CMSContentVersion::stringFromVersion(latestVersionNordic), CMSContentVersion::stringFromVersion(currentVersionST),
            CMSContentVersion::stringFromVersion(latestVersionST)};
}

}  // namespace kuldar::firmware
