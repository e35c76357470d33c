#pragma once

// Command objects over a toy of the toy layer, the real link core and a connected simulated robot,
// on virtual time; and the rows of the table-driven byte-example tests:
//
//     const std::vector<KDRCommandExample> examples{
//         sent<KDRDriveDriveWithHeading>("drive backwards", [](auto& c) { c.driveWithHeadingWithSpeed(255, 359, 1); },
//                                        {0xFF, 0x01, 0x67, 0x01}),
//         heard<KDRDriveMotorStallNotify>({0x01, 0x01}, {1, true}),
//         dropped<KDRDriveMotorStallNotify>({}),
//         acknowledged<KDRDriveResetYaw>({0x05}),
//     };
//     KDRCommandRig rig;
//     for (const auto& example : examples) example.run(rig);
#include "link/platform/sim/SimRobot.h"
#include "sdk/commands/core/KDRAPICommand.h"
#include "sdk/core/KDRCoreBridge.h"
#include "sdk/core/KDRToy.h"
#include "tests/sdk/core/SdkCoreRig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <iomanip>
#include <memory>
#include <optional>
#include <source_location>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace kdr::test {

inline std::string hex(const std::vector<uint8_t>& bytes)
{
    std::ostringstream out;
    for (const auto byte : bytes) {
        out << (out.tellp() > 0 ? " " : "") << std::uppercase << std::hex << std::setw(2) << std::setfill('0')
            << int(byte);
    }
    return bytes.empty() ? "(none)" : out.str();
}

// A robot with two processors, so that targets can be told apart.
class KDRCommandRig {
public:
    static constexpr int32_t kDualProcessorToyType = 13;

    explicit KDRCommandRig(int32_t toyType = kDualProcessorToyType)
    {
        core.bridge().addMeskListener(mesk);
        robot = core.world->addRobot(toyType);
        native = core.connect(*robot, *mesk);
        toy = KDRToy::create(native, SdkCoreRig::discoveryInfo(*robot));
        seen_ = robot->receivedCommands().size();
    }

    ~KDRCommandRig()
    {
        toy.reset();
        core.bridge().sendMesk(KDRMesk("disconnecttoy", 'b'), native);
        core.queue.advance(std::chrono::seconds(2));
        core.bridge().destroyObject(native, KDRCoreBridge::toyObject);
    }

    KDRCommandRig(const KDRCommandRig&) = delete;
    KDRCommandRig& operator=(const KDRCommandRig&) = delete;

    // What the robot has received since the last call, once virtual time has carried it there:
    // the link carries one 20-byte piece at a time, so a page of 2048 bytes takes a second.
    std::vector<kuldar::SimCommand> takeReceived()
    {
        core.queue.advance(std::chrono::milliseconds(1500));
        const auto& all = robot->receivedCommands();
        std::vector<kuldar::SimCommand> fresh(all.begin() + static_cast<std::ptrdiff_t>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

    // A report as the link core gives it to the toy layer, synchronously.
    void respond(uint8_t device, uint8_t command, const std::vector<uint8_t>& data, uint8_t source) const
    {
        EXPECT_EQ(KDRCoreBridge_apiResponseCallback(native, device, command, data.data(),
                                                    static_cast<uint32_t>(data.size()), source),
                  0);
    }
    void fail(uint8_t device, uint8_t command, uint8_t code, uint8_t source) const
    {
        EXPECT_EQ(KDRCoreBridge_commandFailedCallback(native, device, command, code, source), 0);
    }

    SdkCoreRig core;
    const std::shared_ptr<RecordingMeskListener> mesk = std::make_shared<RecordingMeskListener>();
    std::shared_ptr<kuldar::SimRobot> robot;
    void* native = nullptr;
    std::shared_ptr<KDRToy> toy;

private:
    std::size_t seen_ = 0;
};

// One call a command's listeners receive. One type per payload class (not per command), so that
// the commands without payload share their record, as they share the recorder below.
template <class Args>
struct KDRHeardCall {
    std::shared_ptr<const Args> args;
    std::optional<KDRError> error;
    uint8_t source;
};

// Records every call into a shared list; the listener function of KDRHeardCalls.
template <class Args>
struct KDRCallRecorder {
    std::shared_ptr<std::vector<KDRHeardCall<Args>>> calls;

    void operator()(const std::optional<KDRError>& error, uint8_t source) const
    {
        calls->push_back({nullptr, error, source});
    }
    void operator()(const std::shared_ptr<const Args>& args, const std::optional<KDRError>& error,
                    uint8_t source) const
    {
        calls->push_back({args, error, source});
    }
};

// Every call a command's listeners receive, through a listener added to the command.
template <class Command>
class KDRHeardCalls {
public:
    using Call = KDRHeardCall<typename Command::Args>;

    explicit KDRHeardCalls(Command& command)
        : listener_(Command::makeListener(KDRCallRecorder<typename Command::Args>{calls_}))
    {
        command.addListener(listener_);
    }

    const std::vector<Call>& calls() const { return *calls_; }
    void forget() { listener_.reset(); }

private:
    std::shared_ptr<std::vector<Call>> calls_ = std::make_shared<std::vector<Call>>();
    std::shared_ptr<typename Command::Listener> listener_;
};

// One byte example of a command table.
// A failure names the example's row in the test's table.
struct KDRCommandExample {
    std::string name;
    std::function<void(KDRCommandRig&)> check;
    std::source_location row;

    void run(KDRCommandRig& rig) const
    {
        const ::testing::ScopedTrace trace(row.file_name(), static_cast<int>(row.line()), name);
        check(rig);
    }
};

namespace detail {

// What the robot must have received once a sent example's operation has run. One function for
// every example, rather than the same checks compiled into each.
inline void expectSentOnce(KDRCommandRig& rig, uint8_t device, uint8_t command, const std::vector<uint8_t>& payload,
                           uint8_t target)
{
    const auto received = rig.takeReceived();
    ASSERT_EQ(received.size(), 1U);
    EXPECT_EQ(received[0].deviceId, device);
    EXPECT_EQ(received[0].commandId, command);
    EXPECT_EQ(hex(received[0].data), hex(payload));
    EXPECT_EQ(received[0].processor, target == KDRDefaultTarget ? kuldar::SimRobot::kPrimary : target);
}

}  // namespace detail

// The operation, called on a fresh command object, sends exactly this payload under the command's
// ids, to the processor that the target names (the primary one for 255).
template <class Command, class Operation>
KDRCommandExample sent(std::string name, Operation operation, std::vector<uint8_t> payload,
                       uint8_t target = KDRDefaultTarget, std::source_location row = std::source_location::current())
{
    return {name + " sends " + hex(payload), [=](KDRCommandRig& rig) {
                const auto command = Command::initWithToy(rig.toy);
                operation(*command);
                detail::expectSentOnce(rig, Command::device, Command::command, payload, target);
            },
            row};
}

namespace detail {

constexpr uint8_t kExampleSource = 0x12;

template <class Command>
std::vector<typename KDRHeardCalls<Command>::Call> hear(KDRCommandRig& rig, const std::vector<uint8_t>& payload)
{
    const auto command = Command::initWithToy(rig.toy);
    KDRHeardCalls<Command> heard(*command);
    rig.respond(Command::device, Command::command, payload, kExampleSource);
    return heard.calls();
}

}  // namespace detail

// The payload gives every listener one call with this payload object, no error and the source.
template <class Command>
KDRCommandExample heard(std::vector<uint8_t> payload, typename Command::Args expected,
                        std::source_location row = std::source_location::current())
{
    return {"answer " + hex(payload), [=](KDRCommandRig& rig) {
                const auto calls = detail::hear<Command>(rig, payload);
                ASSERT_EQ(calls.size(), 1U);
                ASSERT_NE(calls[0].args, nullptr);
                EXPECT_TRUE(*calls[0].args == expected);
                EXPECT_EQ(calls[0].error, std::nullopt);
                EXPECT_EQ(calls[0].source, detail::kExampleSource);
            },
            row};
}

// The payload is dropped: no listener hears anything, not even an error.
template <class Command>
KDRCommandExample dropped(std::vector<uint8_t> payload, std::source_location row = std::source_location::current())
{
    return {"answer " + hex(payload) + " is dropped", [=](KDRCommandRig& rig) {
                EXPECT_TRUE(detail::hear<Command>(rig, payload).empty());
            },
            row};
}

// A command without a payload class: whatever the payload, one call with no error.
template <class Command>
KDRCommandExample acknowledged(std::vector<uint8_t> payload,
                               std::source_location row = std::source_location::current())
{
    static_assert(std::is_void_v<typename Command::Args>);
    return {"answer " + hex(payload) + " acknowledges", [=](KDRCommandRig& rig) {
                const auto calls = detail::hear<Command>(rig, payload);
                ASSERT_EQ(calls.size(), 1U);
                EXPECT_EQ(calls[0].error, std::nullopt);
                EXPECT_EQ(calls[0].source, detail::kExampleSource);
            },
            row};
}

}  // namespace kdr::test
