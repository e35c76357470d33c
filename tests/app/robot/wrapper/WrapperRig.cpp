/*
 * Builds a recording toy for each model, puts the wrapper over it and compares what an operation
 * sends with a table of expected rows. expectTable drives this: for each model it takes a fresh
 * wrapper from wrapperOf, runs the operation, and checks either the recorded commands or the
 * unsupported callback. The expected commands come from a twin, a second fresh toy of the same
 * model, which is asked for a command's target or driven through the SDK's own control. While a
 * Timeline lives, it gathers sends and command-queuing switches from both sources into one ordered
 * list.
 */
#include "tests/app/robot/wrapper/WrapperRig.h"

#include "app/drive/sensors/SensorStore.h"
#include "link/platform/SystemLog.h"
#include "sdk/core/KDRToyHasDriveControlProtocol.h"
#include "sdk/core/KDRToyHasMultiLedControlProtocol.h"
#include "sdk/toys/KDRKuldarKestToy.h"
#include "sdk/toys/KDRKuldarLirkToy.h"
#include "sdk/toys/KDRKuldarQVXToy.h"
#include "sdk/toys/KDRKuldarToy.h"
#include "sdk/toys/KDRKuldarZunoToy.h"
#include "sdk/toys/KDRM4K4Toy.h"
#include "sdk/toys/KDRM4P7Toy.h"
#include "sdk/toys/KDRRuxelToy.h"
#include "sdk/toys/KDRTROVPlusToy.h"
#include "sdk/toys/KDRTX4Toy.h"
#include "sdk/toys/KDRTX5DToy.h"

#include <utility>

namespace kuldar::test {

namespace {

// The innermost living timeline, or null. It is global because the log writer and the toys have no
// other way to reach it.
Timeline* activeTimeline = nullptr;

// A recording toy that also writes its sends to the timeline.
template <class Class>
class TimelineToy : public kdr::test::RecordingToy<Class> {
public:
    using kdr::test::RecordingToy<Class>::RecordingToy;

    void sendCommandWithDevice(uint8_t device, uint8_t command, const std::vector<uint8_t>& data,
                               uint8_t target) override
    {
        // The base toy records the command first, so takeSent works the same whether or not a
        // timeline is living.
        kdr::test::RecordingToy<Class>::sendCommandWithDevice(device, command, data, target);
        Timeline::recordSend({device, command, data, target});
    }
};

template <class Class>
RecordedToy recording(const std::string& name, KDRToyType type)
{
    const auto toy = KDRToy::create<TimelineToy<Class>>(kdr::test::recordingHandle(),
                                                        KDRDiscoveryInfo(name, type, "identifier-" + name, -50));
    // The functions hold the toy weakly, so they do not keep it alive. They use the lock without a
    // check, so whoever calls them must still own the toy.
    const std::weak_ptr<TimelineToy<Class>> weak = toy;
    return {
        toy,
        [weak] { return weak.lock()->takeSent(); },
        [weak](uint8_t device, uint8_t command, uint8_t code) { weak.lock()->fail(device, command, code); },
    };
}

}  // namespace

// The link core logs each Mesk it is handed; the command-queuing switch is one.
Timeline::Timeline() : previous_(std::exchange(activeTimeline, this))
{
    // The writer captures nothing and looks up the active timeline for each line, so nested
    // timelines get their steps from the same writer.
    SystemLog::setWriter([](SystemLog::Level, std::string_view line) {
        // Its entry point's line, once per Mesk (routing it logs again).
        if (!activeTimeline || line.find("KCB_sendMesk:") == std::string_view::npos) return;
        if (line.find("setapicommandqueue(enable") != std::string_view::npos)
            activeTimeline->steps_.emplace_back("queuing on");
        if (line.find("setapicommandqueue(disable") != std::string_view::npos)
            activeTimeline->steps_.emplace_back("queuing off");
    });
}

Timeline::~Timeline()
{
    // Restores the outer timeline, which requires timelines to end in the reverse order of their
    // start. The log writer is removed only when the last one ends.
    activeTimeline = previous_;
    if (!activeTimeline) SystemLog::setWriter({});
}

void Timeline::recordSend(const SentCommand& command)
{
    // Without a timeline this does nothing, so the toys also serve tests that only read takeSent.
    if (activeTimeline) activeTimeline->steps_.push_back(::testing::PrintToString(command));
}

// expectTable runs over this list. A model added here enters each table, and where it has no row
// it is expected to report the operation as unsupported or to send nothing.
const std::vector<Model>& allModels()
{
    static const std::vector<Model> models{Model::kest, Model::qvx,    Model::zuno,     Model::tx5d,
                                           Model::m4k4, Model::m4p7,   Model::lirk,     Model::tx4,
                                           Model::kuldar, Model::trovPlus, Model::ruxel};
    return models;
}

std::string nameOf(Model model)
{
    switch (model) {
    case Model::kest: return "KS-0001";
    case Model::qvx: return "NX-0001";
    case Model::zuno: return "ZU-0001";
    case Model::tx5d: return "JW-0001";
    case Model::m4k4: return "K4-0001";
    case Model::m4p7: return "P7-0001";
    case Model::lirk: return "LR-0001";
    case Model::tx4: return "TX-0001";
    case Model::kuldar: return "Kuldar-RGB";
    case Model::trovPlus: return "TR-0001";
    case Model::ruxel: return "7H-0001";
    case Model::none: break;
    }
    return "none";
}

// Class, type and name are chosen together, so the toy is consistent however the wrapper
// recognises its model. Model::none gives a plain toy of unknown type.
RecordedToy recordingToyOf(Model model)
{
    const auto name = nameOf(model);
    switch (model) {
    case Model::kest: return recording<KDRKuldarKestToy>(name, KDRToyTypeKest);
    case Model::qvx: return recording<KDRKuldarQVXToy>(name, KDRToyTypeQVX);
    case Model::zuno: return recording<KDRKuldarZunoToy>(name, KDRToyTypeZuno);
    case Model::tx5d: return recording<KDRTX5DToy>(name, KDRToyTypeTX5D);
    case Model::m4k4: return recording<KDRM4K4Toy>(name, KDRToyTypeM4K4);
    case Model::m4p7: return recording<KDRM4P7Toy>(name, KDRToyTypeM4P7);
    case Model::lirk: return recording<KDRKuldarLirkToy>(name, KDRToyTypeLirk);
    case Model::tx4: return recording<KDRTX4Toy>(name, KDRToyTypeTX4);
    case Model::kuldar: return recording<KDRKuldarToy>(name, KDRToyTypeKuldar);
    case Model::trovPlus: return recording<KDRTROVPlusToy>(name, KDRToyTypeTROVPlus);
    case Model::ruxel: return recording<KDRRuxelToy>(name, KDRToyTypeRuxel);
    case Model::none: break;
    }
    return recording<KDRToy>(name, KDRToyTypeUnknown);
}

// Each test starts at a brightness of 1.0 until setUserColor changes it, and with the sensor store
// in the test's own folder.
WrapperTest::WrapperTest()
{
    accounts.settings()->setRobotBrightness(1.0);
    SensorStore::setDirectory(folder.path());
}

WrapperTest::~WrapperTest() { SensorStore::closeThreadConnection(); }

KuldarQuevToy& WrapperTest::wrapperOf(Model model)
{
    // The wrapper is destroyed before its toy is replaced. A reference from an earlier call is
    // invalid from here on, and commands not yet taken from the old toy are no longer reachable
    // through sent().
    wrapper_.reset();
    recorded_ = recordingToyOf(model);
    wrapper_ = std::make_unique<KuldarQuevToy>(recorded_.toy, owner, accounts);
    return *wrapper_;
}

const std::vector<Model> firstGeneration{Model::tx4, Model::kuldar, Model::trovPlus, Model::ruxel};

std::vector<Row> each(const std::vector<Model>& models, const std::function<Sent(Model)>& sends)
{
    std::vector<Row> rows;
    for (const auto model : models) rows.push_back({model, {sends(model)}});
    return rows;
}

// Joins the rows in order. If a model stands in both tables, expectTable uses its last row.
std::vector<Row> operator+(std::vector<Row> first, const std::vector<Row>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

SentCommand sentBy(Model model, uint8_t device, uint8_t command, std::vector<uint8_t> data)
{
    const auto twin = recordingToyOf(model);
    // The target differs between models, so it is looked up and not written in the tables. If the
    // command is missing, the test is marked failed and 0 stands in as the target, so the
    // remaining rows still run.
    const auto support = twin.toy->commandSupport(device, command, KDRToyCommandForm::plain);
    EXPECT_TRUE(support.has_value()) << nameOf(model) << " has no plain command " << int(device) << "/" << int(command);
    return {device, command, std::move(data), support ? support->target : uint8_t{0}};
}

std::vector<Row> sentByEach(const std::vector<Model>& models, uint8_t device, uint8_t command,
                            const std::vector<uint8_t>& data)
{
    return each(models, [=](Model model) { return Sent{sentBy(model, device, command, data)}; });
}

Sent leds(Model model, const LedDictionary& leds)
{
    // The model must have a multi-LED control, as the pointer is used unchecked. driveSends asks
    // the same of the drive control.
    const auto twin = recordingToyOf(model);
    twin.toy->as<KDRToyHasMultiLedControlProtocol>()->getMultiLedControl()->setLeds(leds);
    return twin.takeSent();
}

Sent driveSends(Model model, const std::function<void(KDRDriveControlProtocol&)>& call)
{
    const auto twin = recordingToyOf(model);
    call(*twin.toy->as<KDRToyHasDriveControlProtocol>()->getDriveControl());
    return twin.takeSent();
}

void WrapperTest::expectTable(const Operation& operation, const std::vector<Row>& rows, bool unlistedSendNothing)
{
    for (const auto model : allModels()) {
        SCOPED_TRACE(nameOf(model));
        // The outcome for a model without a row: silence if the operation has no callback,
        // otherwise one call of the callback.
        Outcome expected = unlistedSendNothing ? Outcome{Sent{}} : Outcome::callback();
        for (const auto& row : rows) {
            if (row.model == model) expected = row.expected;
        }
        auto& wrapper = wrapperOf(model);
        int calls = 0;
        operation(wrapper, [&calls] { ++calls; });
        // A row with commands, even an empty list, also means the callback must not be called. The
        // commands must match in number, order, data and target.
        if (expected.sent) {
            EXPECT_EQ(calls, 0);
            EXPECT_EQ(sent(), *expected.sent);
        } else {
            EXPECT_EQ(calls, 1);
            EXPECT_EQ(sent(), Sent{});
            // A second run on a fresh wrapper with an empty callback: an unsupported operation
            // must cope with having nobody to tell, and still send nothing.
            operation(wrapperOf(model), {});
            EXPECT_EQ(sent(), Sent{}) << "without a callback";
        }
    }
}

void WrapperTest::setUserColor(double red, double green, double blue, double brightness)
{
    accounts.settings()->setRobotColor(TrovColor(red, green, blue));
    accounts.settings()->setRobotBrightness(brightness);
}

}  // namespace kuldar::test

namespace kdr::test {

// Kept in kdr::test so that argument-dependent lookup finds it from other namespaces when two
// lists of commands are added. The first list is taken by value and extended, and the order of
// sends is kept.
std::vector<SentCommand> operator+(std::vector<SentCommand> first, const std::vector<SentCommand>& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

}  // namespace kdr::test
