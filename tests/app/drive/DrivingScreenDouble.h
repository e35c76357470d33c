#pragma once

#include "tests/app/drive/DriveTestDoubles.h"

#include "app/account/AccountManager.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/drive/DrivingViewController.h"

#include <memory>

namespace kuldar::test {

// The real driving screen over a recording robot and a compass without readings, for the
// screens that open it by its scene.
inline DrivingViewController* newDrivingScreenOverRecordingRobot() {
    static FakeHeadingSource compass;
    return new DrivingViewController({std::make_shared<RecordingDriveRobot>(), AccountManager::sharedInstance(),
                                      AnalyticsManager::sharedInstance(), compass});
}

}  // namespace kuldar::test
