// The robot manager's three hooks around a connection and each program run. While no program
// runs, the robot core queues commands and colour detection is off; a program takes the robot
// with queuing off and colour detection on, and gives it back stopped, with stabilization and
// the user's lights. Every step passes no callback: what a model lacks is skipped.
#include "app/account/AccountManager.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyGate.h"
#include "sdk/core/KDRToyHasSensorControlProtocol.h"

namespace kuldar {

namespace {

// Streaming of the sensors a program charts: every 150 ms, without end.
constexpr std::uint32_t kSensorInterval = 150;
constexpr std::uint32_t kSensorCountWithoutEnd = 0;
// The M4 droids' head straight ahead and their shoulders in the standing position.
constexpr std::int64_t kHeadAhead = 0;
constexpr std::uint64_t kStandingShoulders = 1;
// Every channel a program may have listened on.
const std::vector<std::int64_t> kAllInfraredChannels{0, 1, 2, 3, 4, 5, 6, 7};

}  // namespace

void KuldarQuevToy::onRobotConnect()
{
    turnOnLights();
    setHeadRotation(kHeadAhead);
    setShoulderMode(kStandingShoulders);
    if (const auto settings = accounts_.settings()) setVolume(settings->robotVolume());
    configureLocator();
    enableCollisionDetection();
    if (auto* const sensors = gate::controls<KDRToyHasSensorControlProtocol>(toy_)) {
        if (const auto control = sensors->getSensorControl()) {
            control->setInterval(kSensorInterval);
            control->setCount(kSensorCountWithoutEnd);
        }
    }
    enableCommandQueuing(true);
    enableEfuse();
    enableMotorThermalProtection();
    enableMotorFault();
    enableMotorStall();
}

void KuldarQuevToy::onProgramStart()
{
    turnOffLights();
    setHeading(0);
    resetLocator();
    enableCommandQueuing(false);
    enableColorDetection(true);
}

void KuldarQuevToy::onProgramStop()
{
    rollStop(0);
    stopRobotToRobotInfraredBroadcasting();
    stopRobotToRobotInfraredFollowing();
    stopRobotToRobotInfraredEvading();
    listenForRobotToRobotInfraredMessage(kAllInfraredChannels, 0);
    stopAnimation();
    stopSound();
    setStabilization(true);
    setHeadRotation(kHeadAhead);
    setShoulderMode(kStandingShoulders);
    resetLedMatrix();
    setLedMatrixFrameRotation(0);
    overrideMatrixAnimationGlobalSettingsWithSpeedFps(0, 0);
    turnOnLights();
    enableCommandQueuing(true);
    enableColorDetection(false);
}

void KuldarQuevToy::enableCommandQueuing(bool on)
{
    if (toy_) toy_->enableCommandQueuing(on);
}

}  // namespace kuldar
