/*
 * Weighs the newest file's versions against the robot's, and returns early with the default result
 * 1 when either the newest version or the robot's is unknown. A version from which updating is
 * optional can replace the newest as the yardstick, and the minimum version then overrides the
 * outcome with -1.
 */
#include "firmware/app/FirmwarePathDecision.h"

namespace kuldar::firmware {

FirmwarePathDecision FirmwarePathDecision::decide(const FullFirmwareFileInfoModel& newest,
                                                  const std::optional<CMSContentVersion>& robot) {
    FirmwarePathDecision decision;
    const std::optional<FirmwareFileInfoModel>& file = newest.fileInfoModel;
    const std::optional<CMSContentVersion> latest = file ? CMSContentVersion::fromText(file->version) : std::nullopt;
    // A parsed version implies that file holds a value; the dereferences below rely on this
    // return.
    if (!latest) return decision;
    decision.compared = true;
    if (!robot) return decision;

    const std::optional<CMSContentVersion> minimum = CMSContentVersion::fromText(file->minVersion);
    const std::optional<CMSContentVersion> optionalFrom = CMSContentVersion::fromText(file->versionAtWhichUpdateIsOptional);
    bool required = false;
    // The optional-from version counts only while the hosted firmware is not the bundled one.
    if (optionalFrom && !newest.remoteVersionMatchesLocalVersion) {
        decision.reported = optionalFrom;
        // With optional-from 2.0 and newest 3.0, a robot at 1.0 gets result 0, and one at 2.5 gets
        // result 1 with optionalUpdate set.
        required = optionalFrom->isNewerThan(*robot);
        decision.optionalUpdate = !required && latest->isNewerThan(*robot);
    } else {
        decision.reported = latest;
        required = latest->isNewerThan(*robot);
    }
    if (minimum && minimum->isNewerThan(*robot)) {
        decision.result = -1;
    } else {
        decision.result = required ? 0 : 1;
    }
    return decision;
}

}  // namespace kuldar::firmware
