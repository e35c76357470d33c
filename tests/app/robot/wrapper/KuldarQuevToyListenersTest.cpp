// Registering a listener with everything the robot can answer or report: each of the toy's
// command objects that the listener adopts the interface of, the sensor control and the animation
// control. Failures of each command reach every listener registered with its command object, so
// they show where a listener is registered.
#include "app/robot/wrapper/KuldarQuevToyConformance.h"
#include "app/robot/wrapper/KuldarQuevToyListener.h"
#include "sdk/commands/animatronic/KDRAnimatronicCommands.h"
#include "sdk/commands/drive/KDRDriveCommands.h"
#include "sdk/commands/io/KDRIoLedCommands.h"
#include "sdk/commands/io/KDRIoLedMatrixCommands.h"
#include "sdk/commands/power/KDRPowerCommands.h"
#include "sdk/commands/sensor/KDRSensorCollisionMotorCommands.h"
#include "sdk/commands/sensor/KDRSensorInfraredLightCommands.h"
#include "sdk/commands/system/KDRFirmwareCommands.h"
#include "sdk/commands/system/KDRSystemInfoCommands.h"
#include "sdk/commands/v1/KDRAsyncCommands.h"
#include "sdk/commands/v1/KDRCoreCommands.h"
#include "sdk/commands/v1/KDRKuldarCommands.h"
#include "sdk/controls/KDRAnimation.h"
#include "sdk/controls/KDRAnimationControl.h"
#include "sdk/core/KDRSensorReceived.h"
#include "sdk/core/KDRToyHasAnimationControlProtocol.h"
#include "tests/app/robot/wrapper/WrapperRig.h"

#include <map>
#include <string>
#include <vector>

namespace kuldar::test {
namespace {

// The command classes whose answers or messages a listener can hear through the wrapper, each
// with its operation name, its listener kind and whether its payload has a class.
#define EVERY_LISTENED(X) \
    X(KDRAsyncCollisionDetectedNotify, collisionDetectedNotify, Async, Args) \
    X(KDRSensorCollisionDetectedNotify, collisionDetectedNotify, Async, Args) \
    X(KDRSensorSensitivityBasedCollisionDetectedNotify, sensitivityBasedCollisionDetectedNotify, Async, Args) \
    X(KDRAsyncBatteryStateChangedNotify, batteryStateChangedNotify, Async, Args) \
    X(KDRPowerBatteryStateChangedNotify, batteryStateChangedNotify, Async, Args) \
    X(KDRPowerChargerStateChangedNotify, chargerStateChangedNotify, Async, Args) \
    X(KDRAsyncGyroMaxNotify, gyroMaxNotify, Async, Args) \
    X(KDRSensorGyroMaxNotify, gyroMaxNotify, Async, Args) \
    X(KDRAnimatronicPlayAnimationCompleteNotify, playAnimationCompleteNotify, Async, Args) \
    X(KDRSystemInfoGetSecondaryMainAppVersionNotify, getSecondaryMainAppVersionNotify, Async, Args) \
    X(KDRAsyncWillSleepNotify, willSleepNotify, Async, NoArgs) \
    X(KDRPowerWillSleepNotify, willSleepNotify, Async, NoArgs) \
    X(KDRAsyncDidSleepNotify, didSleepNotify, Async, NoArgs) \
    X(KDRPowerDidSleepNotify, didSleepNotify, Async, NoArgs) \
    X(KDRSensorRobotToRobotInfraredMessageReceivedNotify, robotToRobotInfraredMessageReceivedNotify, Async, Args) \
    X(KDRIoSetCompressedFramePlayerTextScrollingNotify, setCompressedFramePlayerTextScrollingNotify, Async, Args) \
    X(KDRSensorMagnetometerNorthYawNotify, magnetometerNorthYawNotify, Async, Args) \
    X(KDRPowerEfuseFaultOccurredNotify, efuseFaultOccurredNotify, Async, Args) \
    X(KDRSensorMotorThermalProtectionStatusNotify, motorThermalProtectionStatusNotify, Async, Args) \
    X(KDRDriveMotorFaultNotify, motorFaultNotify, Async, Args) \
    X(KDRDriveMotorStallNotify, motorStallNotify, Async, Args) \
    X(KDRDriveReachedEndDriveToDistanceAsync, reachedEndDriveToDistanceAsync, Async, Args) \
    X(KDRDriveReachedEndDriveForTimeAsync, reachedEndDriveForTimeAsync, Async, Args) \
    X(KDRCoreGetVersions, getVersions, Response, Args) \
    X(KDRSystemInfoGetMainAppVersion, getMainAppVersion, Response, Args) \
    X(KDRKuldarSetPersistentOptions, setPersistentOptions, Response, NoArgs) \
    X(KDRSensorEnableGyroMaxNotify, enableGyroMaxNotify, Response, NoArgs) \
    X(KDRCoreEnableBatteryStateChangedNotify, enableBatteryStateChangedNotify, Response, NoArgs) \
    X(KDRPowerEnableBatteryStateChangedNotify, enableBatteryStateChangedNotify, Response, NoArgs) \
    X(KDRPowerEnableChargerStateChangedNotify, enableChargerStateChangedNotify, Response, NoArgs) \
    X(KDRCoreGetPowerState, getPowerState, Response, Args) \
    X(KDRPowerGetBatteryState, getBatteryState, Response, Args) \
    X(KDRPowerGetBatteryPercentage, getBatteryPercentage, Response, Args) \
    X(KDRPowerGetChargerState, getChargerState, Response, Args) \
    X(KDRPowerGetBatteryVoltage, getBatteryVoltage, Response, Args) \
    X(KDRFirmwareGetPendingUpdateFlags, getPendingUpdateFlags, Response, Args) \
    X(KDRIoPlayAudioFile, playAudioFile, Async, Args) \
    X(KDRIoSetAudioVolume, setAudioVolume, Response, NoArgs) \
    X(KDRCoreSleep, sleep, Response, NoArgs) \
    X(KDRPowerSleep, sleep, Response, NoArgs) \
    X(KDRDriveResetYaw, resetYaw, Response, NoArgs) \
    X(KDRSystemInfoGetSecondaryMainAppVersion, getSecondaryMainAppVersion, Response, NoArgs) \
    X(KDRKuldarSetHeading, setHeading, Response, NoArgs) \
    X(KDRDriveDriveWithHeading, driveWithHeading, Response, NoArgs) \
    X(KDRPowerGetEfuseFaultStatus, getEfuseFaultStatus, Response, Args) \
    X(KDRSensorGetMotorThermalProtectionStatus, getMotorThermalProtectionStatus, Response, Args) \
    X(KDRDriveGetMotorFaultState, getMotorFaultState, Response, Args) \
    X(KDRSensorConfigureSensitivityBasedCollisionDetection, configureSensitivityBasedCollisionDetection, Response, NoArgs) \
    X(KDRSensorEnableColorDetectionNotify, enableColorDetectionNotify, Response, NoArgs) \
    X(KDRSensorEnableColorDetection, enableColorDetection, Response, NoArgs) \
    X(KDRDriveDriveDistanceAtYawNormalized, driveDistanceAtYawNormalized, Response, NoArgs) \
    X(KDRDriveGetActiveControlSystemId, getActiveControlSystemId, Response, Args) \
    X(KDRSystemInfoGetStatsId, getStatsId, Response, Args) \
    X(KDRSystemInfoGetMacAddress, getMacAddress, Response, Args) \
    X(KDRSystemInfoGetBoardRevision, getBoardRevision, Response, Args) \
    X(KDRSystemInfoGetManufacturingDate, getManufacturingDate, Response, Args)

// One small class per listener interface, so that interfaces whose callbacks look alike (the two
// will-sleep messages, say) are still told apart.
#define ADOPT(P, op, Kind, Payload)                     \
    struct Adopt##P : P##Kind##Received {                \
        int heard = 0;                                   \
        ADOPT_CALLBACK_##Payload(P, op##Kind##Received) \
    };
// The payload column picks this macro or the next by token pasting, since callbacks with a payload
// are named differently from those without. KDRPowerGetBatteryState, for instance, needs
// getBatteryStateResponseReceivedWithArgs. The arguments are ignored, so a failure counts just as
// an answer would.
#define ADOPT_CALLBACK_Args(P, callback)                                                          \
    void callback##WithArgs(const P::ArgsPointer&, const std::optional<KDRError>&, uint8_t) override \
    {                                                                                             \
        ++heard;                                                                                  \
    }
// The form without a payload: KDRCoreSleep and KDRPowerSleep both give
// sleepResponseReceivedWithError. As each lands in a struct of its own, the two are still counted
// separately.
#define ADOPT_CALLBACK_NoArgs(P, callback) \
    void callback##WithError(const std::optional<KDRError>&, uint8_t) override { ++heard; }
// Makes one struct with its own counter for each row of the list. A command class added to the
// list gets its struct, its expected count and its failure from the same row, so these cannot
// drift apart.
EVERY_LISTENED(ADOPT)

#define ADOPT_BASE(P, op, Kind, Payload) public Adopt##P,

class EveryListener : public KuldarQuevToyListener,
                      EVERY_LISTENED(ADOPT_BASE) public KDRSensorReceived,
                      public KDRAnimationSetSavedResponse,
                      public KDRAnimationFrameSavedResponse {
public:
    // These three callbacks are adopted but not counted: they belong to the sensor and animation
    // controls and have no row in the list, so heard() does not report them.
    void sensorDataReceived(const KDRSensorReadings&) override {}
    void animationSetSavedWithError(const std::optional<KDRError>&) override {}
    void animationFrameSavedForIndex(uint16_t, const std::optional<KDRError>&) override {}

    // Gathers the counters under the class names, the same keys that expectedOn uses, so that the
    // two maps can be compared whole and a mismatch shows the class by name.
    std::map<std::string, int> heard() const
    {
        std::map<std::string, int> counts;
// The counter must be named through its struct: every base has a member called heard, and this
// method hides them all.
#define HEARD(P, op, Kind, Payload) counts[#P] = Adopt##P::heard;
        EVERY_LISTENED(HEARD)
#undef HEARD
        return counts;
    }
};

// Which interfaces should hear on this toy: those of the command classes the toy offers plainly,
// and the main application version's also when the toy offers it with the caller's target.
std::map<std::string, int> expectedOn(const KDRToy& toy)
{
    std::map<std::string, int> counts;
// Commands the toy lacks get an explicit 0 and are not left out. The map then has the same keys as
// heard(), and a callback from a command that the toy does not offer shows up as a difference.
#define EXPECTED(P, op, Kind, Payload) counts[#P] = toyConformsTo<P>(&toy) ? 1 : 0;
    EVERY_LISTENED(EXPECTED)
#undef EXPECTED
    if (toyConformsTo<KDRSystemInfoGetMainAppVersionWithTarget>(&toy)) counts["KDRSystemInfoGetMainAppVersion"] = 1;
    // The entry for the targeted version command was written after the list, because the list's
    // own row would otherwise put it back to 0 on toys that offer only the targeted form. It is
    // counted under the plain name, since listeners hear both forms through the same interface.
    return counts;
}

// Every command of the list is failed, also those that the toy does not have, so that the expected
// zeros are put to the test as well. The error code is the same throughout and the counters do not
// look at it.
void failEveryCommand(const RecordedToy& recorded)
{
#define FAIL_COMMAND(P, op, Kind, Payload) recorded.fail(P::device, P::command, 6);
    EVERY_LISTENED(FAIL_COMMAND)
#undef FAIL_COMMAND
}

// Adopts a single interface, so its registration can be checked without the many others of
// EveryListener.
class GetVersionsListener : public KuldarQuevToyListener, public KDRCoreGetVersionsResponseReceived {
public:
    void getVersionsResponseReceivedWithArgs(const KDRCoreGetVersions::ArgsPointer&, const std::optional<KDRError>&,
                                             uint8_t) override
    {
        ++heard;
    }
    int heard = 0;
};

// Keeps one entry per call, true when the set was saved without an error, so a comparison checks
// both how often it was called and with what outcome.
class SetSavedListener : public KuldarQuevToyListener, public KDRAnimationSetSavedResponse {
public:
    void animationSetSavedWithError(const std::optional<KDRError>& error) override { heard.push_back(!error); }
    std::vector<bool> heard;
};

// One frame with a single cell is enough: the test is about who hears that saving has ended, not
// about the picture.
KDRAnimation oneFrame()
{
    return KDRAnimation(10, false, {}, {KDRFrame(std::vector<std::vector<uint8_t>>{{0}})});
}

using KuldarQuevToyListenersTest = WrapperTest;

TEST_F(KuldarQuevToyListenersTest, AListenerOfEverythingHearsEachCommandTheModelHasOnceAndNothingAfterRemoval)
{
    for (const auto model : allModels()) {
        SCOPED_TRACE(nameOf(model));
        auto& wrapper = wrapperOf(model);
        const auto listener = std::make_shared<EveryListener>();
        wrapper.addResponseListener(listener);
        // Adding again registers nothing twice.
        wrapper.addResponseListener(listener);
        failEveryCommand(recorded());
        // The expectation comes from the protocols that the toy conforms to and not from a table
        // per model. Each count is at most 1, so a second registration by the repeated call above
        // would show as a 2.
        const auto expected = expectedOn(*wrapper.toy());
        EXPECT_EQ(listener->heard(), expected);

        wrapper.removeResponseListener(listener);
        // The counters are never reset, so equal maps after a second round of failures mean that
        // no callback came in. It also shows that one removal is enough for a listener that was
        // added twice.
        failEveryCommand(recorded());
        EXPECT_EQ(listener->heard(), expected) << "nothing more after removal";
        EXPECT_EQ(sent(), Sent{}) << "registering sends nothing";
    }
}

TEST_F(KuldarQuevToyListenersTest, EachGenerationHearsItsOwnVersionCommand)
{
    // The first generation answers get-versions, the second its main-application version, which
    // the two-processor robots offer with the caller's target.
    const std::map<Model, std::vector<std::string>> versions{
        {Model::tx4, {"KDRCoreGetVersions"}},
        {Model::zuno, {"KDRSystemInfoGetMainAppVersion"}},
        {Model::kest, {"KDRSystemInfoGetMainAppVersion"}},
    };
    for (const auto& [model, expected] : versions) {
        SCOPED_TRACE(nameOf(model));
        auto& wrapper = wrapperOf(model);
        const auto listener = std::make_shared<EveryListener>();
        wrapper.addResponseListener(listener);
        failEveryCommand(recorded());
        std::vector<std::string> heard;
        // Both names are looked up on every model, so hearing the other generation's command fails
        // the test as well. A name that is not in the list makes at() throw and cannot pass for a
        // zero.
        for (const auto* name : {"KDRCoreGetVersions", "KDRSystemInfoGetMainAppVersion"}) {
            if (listener->heard().at(name) == 1) heard.emplace_back(name);
        }
        EXPECT_EQ(heard, expected);
    }
}

TEST_F(KuldarQuevToyListenersTest, AGetVersionsListenerIsRegisteredOnTheFirstGenerationOnly)
{
    for (const auto model : allModels()) {
        SCOPED_TRACE(nameOf(model));
        auto& wrapper = wrapperOf(model);
        const auto listener = std::make_shared<GetVersionsListener>();
        // Asked before the listener is added, so the answer depends only on the listener's
        // interface and the toy's command. The extra parentheses keep the comma between the
        // template arguments from splitting the macro's arguments.
        EXPECT_EQ((wrapper.listener<KDRCoreGetVersionsResponseReceived, KDRCoreGetVersions>(*listener)),
                  isFirstGeneration(model));
        wrapper.addResponseListener(listener);
        failEveryCommand(recorded());
        // The registration itself has to agree with the lookup above: one callback where it found
        // a match and none elsewhere.
        EXPECT_EQ(listener->heard, isFirstGeneration(model) ? 1 : 0);
    }
}

TEST_F(KuldarQuevToyListenersTest, AListenerOfNothingOrWithoutAToyIsRegisteredNowhere)
{
    auto& wrapper = wrapperOf(Model::qvx);
    // The plain base class adopts none of the callback interfaces, so the lookup below finds
    // nothing to register, whatever the toy offers.
    const auto nobody = std::make_shared<KuldarQuevToyListener>();
    wrapper.addResponseListener(nobody);
    // A null listener must be accepted and ignored.
    wrapper.addResponseListener(nullptr);
    EXPECT_FALSE((wrapper.listener<KDRDriveGetActiveControlSystemIdResponseReceived, KDRDriveGetActiveControlSystemId>(
        *nobody)));

    const auto listener = std::make_shared<EveryListener>();
    // The toy is taken away before the listener is added. The recorded toy still has its commands
    // failed, so the zeros mean that the wrapper did not register the listener there.
    wrapper.setToy(nullptr);
    wrapper.addResponseListener(listener);
    failEveryCommand(recorded());
    // Checked one by one and not as a whole map, so that a failure names the class that was heard.
    for (const auto& [name, count] : listener->heard()) EXPECT_EQ(count, 0) << name;
}

// The Kest's animation control: a listener of the set's end only hears that, not the frames.
TEST_F(KuldarQuevToyListenersTest, AnAnimationListenerHearsOnlyWhatItAdopts)
{
    auto& wrapper = wrapperOf(Model::kest);
    const auto listener = std::make_shared<SetSavedListener>();
    // The listener is added before the toy is initialized and must still be heard from afterwards,
    // so the registration has to survive initializeOnConnect.
    wrapper.addResponseListener(listener);
    wrapper.toy()->initializeOnConnect();
    // The toy hands out its animation control through a protocol, and saveAnimations is called on
    // the concrete class, hence the cast. The wrapper registers its listeners with this same
    // control.
    const auto control =
        std::dynamic_pointer_cast<KDRAnimationControl>(wrapper.toy()->as<KDRToyHasAnimationControlProtocol>()->getAnimationControl());
    control->saveAnimations({oneFrame()});
    sent();
    // The robot stores the frame, the assignment and the header.
    const auto respond = [&](uint8_t command, std::vector<uint8_t> data) {
        // Plays the robot's part by passing an answer to the toy as if its native toy had received
        // it. 0x12 is 18, the target that drives the Kest's matrix.
        wrapper.toy()->APIResponseReceivedWithObject(wrapper.toy()->nativeToy(), 0x1A, command, data, 0x12);
    };
    // The three answers come in the order of the steps, and the set is finished only after the
    // last one. The single true below means that the listener was called once for the whole set
    // and not once per answer.
    respond(0x30, {});
    respond(0x40, {});
    respond(0x41, {0});
    EXPECT_EQ(listener->heard, std::vector<bool>{true});

    wrapper.removeResponseListener(listener);
    // The same save is run to its end again, so that the control does have something to report.
    // The list keeps its one entry because the listener is no longer registered.
    control->saveAnimations({oneFrame()});
    respond(0x30, {});
    respond(0x40, {});
    respond(0x41, {0});
    EXPECT_EQ(listener->heard, std::vector<bool>{true}) << "nothing after removal";
}

}  // namespace
}  // namespace kuldar::test
