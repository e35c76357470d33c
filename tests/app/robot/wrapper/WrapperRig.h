#pragma once

// Wrappers over recording toys of every model (the real toy classes, whose sends are recorded
// instead of sent), a recording owner and the guest's settings in a folder of their own, on the
// core rig's virtual time. Expected sends are written as bytes, or taken from what a fresh toy of
// the same model sends for an LED dictionary or a drive-control call (the toy layer is not what
// these tests check).
#include "app/account/AccountManager.h"
#include "app/platform/UserDefaults.h"
#include "app/robot/wrapper/KuldarQuevModel.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyOwner.h"
#include "tests/sdk/support/RecordingToy.h"

#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class KDRDriveControlProtocol;

namespace kuldar::test {

using kdr::test::SentCommand;
using Model = KuldarQuevModel;
using Sent = std::vector<SentCommand>;
using LedDictionary = KuldarQuevToy::LedDictionary;

// The eleven models, second generation first.
const std::vector<Model>& allModels();
std::string nameOf(Model model);

// What the rig's toys send and where they switch the robot core's command queuing, in order, as
// text ("queuing on", "queuing off"): for sequences that mix both. The newest timeline records
// until it goes.
class Timeline {
public:
    Timeline();
    ~Timeline();
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    // What was recorded since the last call.
    std::vector<std::string> take() { return std::exchange(steps_, {}); }

    static void recordSend(const SentCommand& command);

private:
    Timeline* previous_;
    std::vector<std::string> steps_;
};

// A recording toy of a model class, seen as the wrapper sees it.
struct RecordedToy {
    std::shared_ptr<KDRToy> toy;
    std::function<Sent()> takeSent;
    // Reports a failure of the command, as the link core would; it reaches every listener.
    std::function<void(uint8_t device, uint8_t command, uint8_t code)> fail;
};
RecordedToy recordingToyOf(Model model);

// What a fresh toy of the model sends for the dictionary, through its multi-LED control.
Sent leds(Model model, const LedDictionary& leds);
// What a fresh toy of the model sends for the call on its drive control.
Sent driveSends(Model model, const std::function<void(KDRDriveControlProtocol&)>& call);

class RecordingOwner : public KuldarQuevToyOwner {
public:
    void driveToDistanceComplete() override { calls.append(QStringLiteral("driveToDistanceComplete")); }
    void rollForTimeComplete() override { calls.append(QStringLiteral("rollForTimeComplete")); }
    bool isConnectedRobotKest() const override { return kest; }
    QJsonArray kestAimAnimation() const override { return aimAnimation; }
    QStringList calls;
    bool kest = false;
    QJsonArray aimAnimation;
};

// What an operation should do on a model: send exactly these commands, or call the unsupported
// callback and send nothing.
struct Outcome {
    std::optional<Sent> sent;  // none: the callback
    static Outcome callback() { return {}; }
};
struct Row {
    Model model;
    Outcome expected;
};
using Operation = std::function<void(KuldarQuevToy&, const KuldarQuevToy::UnsupportedCallback&)>;

extern const std::vector<Model> firstGeneration;

// The same outcome for each of the models.
std::vector<Row> each(const std::vector<Model>& models, const std::function<Sent(Model)>& sends);
std::vector<Row> operator+(std::vector<Row> first, const std::vector<Row>& second);
// A command with its payload, addressed as the model's toy class sends its plain form (to the
// processor its command table names).
SentCommand sentBy(Model model, uint8_t device, uint8_t command, std::vector<uint8_t> data = {});
// That command, as each of the models' classes sends it.
std::vector<Row> sentByEach(const std::vector<Model>& models, uint8_t device, uint8_t command,
                            const std::vector<uint8_t>& data = {});

class WrapperTest : public ::testing::Test {
protected:
    WrapperTest();
    ~WrapperTest() override;

    // A wrapper over a fresh recording toy of the model; the toy's sends are taken with sent().
    KuldarQuevToy& wrapperOf(Model model);
    Sent sent() { return recorded_.takeSent(); }
    const RecordedToy& recorded() const { return recorded_; }

    // Runs the operation on every model: the listed ones must have their outcome, the others call
    // the callback (or, with unlistedSendNothing, send nothing and call nothing). Each callback
    // row runs again without a callback, which must send nothing either.
    void expectTable(const Operation& operation, const std::vector<Row>& rows, bool unlistedSendNothing = false);

    // The user's robot colour and brightness.
    void setUserColor(double red, double green, double blue, double brightness);

    kdr::test::SdkCoreRig core;
    // The settings, and the sensor store that starting and stopping sensors keep.
    QTemporaryDir folder;
    UserDefaults defaults{folder.filePath(QStringLiteral("defaults.conf"))};
    AccountManager accounts{defaults};
    RecordingOwner owner;

private:
    RecordedToy recorded_;
    std::unique_ptr<KuldarQuevToy> wrapper_;
};

}  // namespace kuldar::test

namespace kdr::test {

// Joins expected sends in order (beside SentCommand, so that lookup by argument finds it).
std::vector<SentCommand> operator+(std::vector<SentCommand> first, const std::vector<SentCommand>& second);

}  // namespace kdr::test
