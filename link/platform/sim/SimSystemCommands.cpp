/*
 * Answers the system-level commands of simulated robots whose API version is 2 or higher. install
 * creates one State, and the handlers that need it share it through a shared_ptr, so what one
 * command writes another can read back. Small wrappers check the payload length before the wrapped
 * function runs, which lets it index the payload directly. What the robot object itself holds,
 * such as its name, versions and pending updates, is read through a plain pointer when a command
 * arrives, so the robot must outlive the handlers.
 */
#include "link/platform/sim/SimSystemCommands.h"

#include "link/platform/sim/SimRobot.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kuldar {

namespace {

using Bytes = std::vector<uint8_t>;

// kSystemMode is the device that SimStandardCommands.cpp calls kOutOfBox, both 0x12. Ids added to
// it here must stay clear of those registered there, 43 and 46 (0x2B and 0x2E).
constexpr uint8_t kApiAndShell = 0x10, kSystemInfo = 0x11, kSystemMode = 0x12, kConnection = 0x19,
                  kFirmware = 0x1D, kFactoryTest = 0x1F;
constexpr uint8_t kBadDataLength = 0x05;
// Ids of messages the robot sends after an answer; they share the number space of their device's
// commands.
constexpr uint8_t kConsoleText = 3, kSecondaryVersion = 24, kSecondaryBootloaderVersion = 37;

// What the robot knows and keeps between commands; shared by its handlers.
struct State {
    // The zero point for the up time, taken when the handlers are installed.
    MainQueue::TimePoint poweredOn;
    // Starts as the robot's name and is then changed by connection command 3 alone. It is not
    // passed on to the robot, so commands 4 and 5 can give different names.
    std::string bluetoothName;
    SimVersion bootloader{1, 0, 0};
    uint32_t metaDataVersion = 1;
    uint32_t configBlockVersion = 1;
    // Whatever follows the two version numbers in a written configuration block, kept unparsed.
    Bytes applicationData;
    Bytes eventLog;
    uint32_t eventCount = 0;
    bool sosEnabled = false;
    uint8_t sosMessage = 0;
    bool factoryMode = false;
    bool extendedLifeTest = false;
    bool desktoyMode = false;
};

// The command ids this simulator answers on the devices it describes.
const std::map<uint8_t, Bytes>& supportedCommands() {
    static const std::map<uint8_t, Bytes> table{
        {kApiAndShell, {0, 1, 2, 3, 5, 6}},
        {kSystemInfo, {0, 1, 3, 6, 18, 19, 23, 24, 31, 32, 33, 36, 37, 40, 43, 44, 45, 46, 48, 51, 56, 57, 58, 59,
                       60, 61, 62, 63, 68}},
        {kSystemMode, {41, 43, 44, 46}},
        {kConnection, {3, 4, 5}},
        {kFirmware, {13, 21, 22, 24, 26, 27, 28, 38}},
        {kFactoryTest, {19, 20, 21, 39, 49, 52}},
    };
    return table;
}

SimAnswer ack(Bytes data = {}) { return SimAnswer{SimAnswer::kSuccess, std::move(data), {}}; }
uint8_t flag(bool value) { return value ? 1 : 0; }

// Appends the low width bytes, most significant first: 258 with width 4 gives 00 00 01 02. The
// shift has to be signed, because the loop ends when it drops to -8.
void push(Bytes& bytes, uint64_t value, int width) {
    for (int shift = (width - 1) * 8; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
}

// Reads four bytes without a bounds check, so the caller must have made sure that at + 4 does not
// exceed the size.
uint32_t u32At(const Bytes& data, std::size_t at) {
    uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = value << 8 | data[i];
    return value;
}

Bytes versionBytes(SimVersion version) {
    Bytes bytes;
    for (uint16_t part : {version.major, version.minor, version.revision}) push(bytes, part, 2);
    return bytes;
}

// The terminating zero is part of the payload: "ab" becomes 61 62 00, and an empty text is one
// byte long.
Bytes textBytes(const std::string& text) {
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// Stops at the first zero byte, dropping what follows it, or takes the whole payload when there is
// none.
std::string textOf(const Bytes& data) {
    return {data.begin(), std::find(data.begin(), data.end(), uint8_t{0})};
}

// A handler that takes only payloads of one length.
SimResponder::Handler withLength(std::size_t length, std::function<SimAnswer(const SimCommand&)> answer) {
    return [length, answer = std::move(answer)](const SimCommand& command) -> std::optional<SimAnswer> {
        // The length is checked before the wrapped function is called, so a payload of another
        // length cannot change any state.
        if (command.data.size() != length) return SimAnswer{kBadDataLength, {}, {}};
        return answer(command);
    };
}

// For requests without a payload. The data function runs anew for each command, so the answer
// shows the state at that moment.
SimResponder::Handler answering(std::function<Bytes()> data) {
    return withLength(0, [data = std::move(data)](const SimCommand&) { return ack(data()); });
}

// Acknowledges a request, then reports as the robot's message to the processor that asked.
SimResponder::Handler reportingLater(SimRobot* robot, uint8_t device, uint8_t message, std::function<Bytes()> data) {
    return withLength(0, [=](const SimCommand& command) {
        SimAnswer answer = ack();
        // data() runs when the report is sent, not when the request arrives. Capturing by value
        // copies the command behind the reference, which keeps its processor id valid after the
        // handler has returned.
        answer.afterSent = [=] { robot->sendAsync(device, message, data(), command.processor); };
        return answer;
    });
}

void installIdentity(SimRobot& robot, const std::shared_ptr<State>& state) {
    SimResponder& responder = robot.responder();
    SimRobot* r = &robot;
    const auto type = static_cast<uint8_t>(r->model().toyType);
    responder.add(kSystemInfo, 1, answering([state] { return versionBytes(state->bootloader); }));
    responder.add(kSystemInfo, 3, answering([] { return Bytes{1}; }));
    responder.add(kSystemInfo, 6, answering([r] { return textBytes(r->macAddress()); }));
    responder.add(kSystemInfo, 18, answering([type] { return Bytes{type}; }));
    responder.add(kSystemInfo, 19, answering([type] { return Bytes{0x10, type}; }));
    responder.add(kSystemInfo, 23, reportingLater(r, kSystemInfo, kSecondaryVersion, [r] {
        return versionBytes(r->mainAppVersion(SimModel::kSecondaryProcessor));
    }));
    // Both processors report the one stored bootloader version: command 1 in its answer, this one
    // in a later message.
    responder.add(kSystemInfo, 36, reportingLater(r, kSystemInfo, kSecondaryBootloaderVersion,
                                                  [state] { return versionBytes(state->bootloader); }));
    responder.add(kSystemInfo, 31, withLength(0, [](const SimCommand& command) {
        return ack(textBytes(command.processor == SimModel::kPrimaryProcessor ? "primary" : "secondary"));
    }));
    // Takes the first two characters of the prefix, so "JW-" gives "JWS"; the next text keeps the
    // whole prefix and gives "SIM-JW-01".
    responder.add(kSystemInfo, 40, answering([r] { return textBytes(r->model().prefix.substr(0, 2) + "S"); }));
    responder.add(kSystemInfo, 56, answering([r] { return textBytes("SIM-" + r->model().prefix + "01"); }));
    responder.add(kSystemInfo, 51, answering([] { return Bytes{0x07, 0xE3, 0x0B, 0x1A}; }));
    responder.add(kSystemInfo, 48, answering([] { return Bytes{0}; }));
}

void installSystemState(SimRobot& robot, const std::shared_ptr<State>& state) {
    SimResponder& responder = robot.responder();
    responder.add(kSystemInfo, 32, answering([] { return Bytes{0}; }));
    responder.add(kSystemInfo, 33, answering([] { return Bytes{0, 0}; }));
    responder.add(kSystemInfo, 57, answering([state] {
        // Without a main queue there is no clock to ask; the start time stands in for now, and the
        // up time reads 0.
        const auto now = MainQueue::isInstalled() ? MainQueue::shared().now() : state->poweredOn;
        const auto up = std::chrono::duration_cast<std::chrono::milliseconds>(now - state->poweredOn);
        Bytes bytes;
        // The up time is sent in milliseconds as 8 bytes; 1500 ends in 05 DC.
        push(bytes, static_cast<uint64_t>(up.count()), 8);
        return bytes;
    }));
}

void installConfigBlock(SimRobot& robot, const std::shared_ptr<State>& state) {
    SimResponder& responder = robot.responder();
    responder.add(kSystemInfo, 44, answering([state] {
        Bytes bytes;
        // The answer has the layout that command 45 accepts, so it can be written back unchanged.
        // Without application data it is 8 bytes long.
        push(bytes, state->metaDataVersion, 4);
        push(bytes, state->configBlockVersion, 4);
        bytes.insert(bytes.end(), state->applicationData.begin(), state->applicationData.end());
        return bytes;
    }));
    responder.add(kSystemInfo, 45, [state](const SimCommand& command) -> std::optional<SimAnswer> {
        // Eight bytes are a minimum here, not an exact length, so withLength does not fit. A
        // payload of exactly 8 sets both versions and leaves the application data empty.
        if (command.data.size() < 8) return SimAnswer{kBadDataLength, {}, {}};
        state->metaDataVersion = u32At(command.data, 0);
        state->configBlockVersion = u32At(command.data, 4);
        state->applicationData.assign(command.data.begin() + 8, command.data.end());
        return ack();
    });
    // Four payload bytes are required, but their value is not looked at. The versions drop to 0,
    // not to the 1 they start with.
    responder.add(kSystemInfo, 46, withLength(4, [state](const SimCommand&) {
        state->metaDataVersion = state->configBlockVersion = 0;
        state->applicationData.clear();
        return ack();
    }));
}

void installEventLogAndSos(SimRobot& robot, const std::shared_ptr<State>& state) {
    SimResponder& responder = robot.responder();
    responder.add(kSystemInfo, 58, answering([state] {
        Bytes bytes;
        for (uint32_t value : {4096U, static_cast<uint32_t>(state->eventLog.size()), state->eventCount})
            push(bytes, value, 4);
        return bytes;
    }));
    responder.add(kSystemInfo, 59, withLength(8, [state](const SimCommand& command) {
        const Bytes& log = state->eventLog;
        // The offset is limited first, so that the subtraction on the next line cannot wrap below
        // zero. With a log of 10 bytes, offset 8 and count 5 return the last 2 bytes, and offset
        // 20 becomes 10 and returns none.
        const std::size_t from = std::min<std::size_t>(u32At(command.data, 0), log.size());
        const std::size_t count = std::min<std::size_t>(u32At(command.data, 4), log.size() - from);
        return ack(Bytes(log.begin() + static_cast<std::ptrdiff_t>(from),
                         log.begin() + static_cast<std::ptrdiff_t>(from + count)));
    }));
    responder.add(kSystemInfo, 60, withLength(0, [state](const SimCommand&) {
        state->eventLog.clear();
        state->eventCount = 0;
        return ack();
    }));
    responder.add(kSystemInfo, 61, withLength(1, [state](const SimCommand& command) {
        state->sosEnabled = command.data[0] != 0;
        return ack();
    }));
    responder.add(kSystemInfo, 63, answering([state] { return Bytes{state->sosMessage}; }));
    responder.add(kSystemInfo, 68, withLength(0, [state](const SimCommand&) {
        state->sosMessage = 0;
        return ack();
    }));
}

void installConnection(SimRobot& robot, const std::shared_ptr<State>& state) {
    SimResponder& responder = robot.responder();
    SimRobot* r = &robot;
    // Takes a payload of any length, so an empty one sets an empty name.
    responder.add(kConnection, 3, [state](const SimCommand& command) -> std::optional<SimAnswer> {
        state->bluetoothName = textOf(command.data);
        return ack();
    });
    responder.add(kConnection, 4, answering([state] { return textBytes(state->bluetoothName); }));
    // The advertised name changes only when the robot next starts advertising.
    responder.add(kConnection, 5, answering([r] { return textBytes(r->name()); }));
}

void installFactoryTest(SimRobot& robot, const std::shared_ptr<State>& state) {
    SimResponder& responder = robot.responder();
    const auto type = static_cast<uint8_t>(robot.model().toyType);
    responder.add(kFactoryTest, 19, answering([] { return Bytes{0x5A, 0x17, 0xC0, 0xDE}; }));
    // Any response opens factory mode: the check is the firmware's, not the simulator's.
    responder.add(kFactoryTest, 20, withLength(4, [state](const SimCommand&) {
        state->factoryMode = true;
        return ack();
    }));
    responder.add(kFactoryTest, 21, withLength(0, [state](const SimCommand&) {
        state->factoryMode = false;
        return ack();
    }));
    responder.add(kFactoryTest, 39, answering([type] { return Bytes{0x00, type}; }));
    responder.add(kFactoryTest, 49, withLength(1, [state](const SimCommand& command) {
        state->extendedLifeTest = command.data[0] != 0;
        return ack();
    }));
    responder.add(kFactoryTest, 52, answering([state] { return Bytes{flag(state->factoryMode)}; }));
}

void installApiAndShell(SimRobot& robot) {
    SimResponder& responder = robot.responder();
    SimRobot* r = &robot;
    // Version 3 and higher report protocol 2.1, version 2 reports 2.0. Version 1 does not get this
    // far, because install returns early.
    const uint8_t minor = r->model().apiVersion >= 3 ? 1 : 0;
    responder.add(kApiAndShell, 1, answering([minor] { return Bytes{2, minor}; }));
    // The shell echoes each command line on the robot's console.
    responder.add(kApiAndShell, 2, [r](const SimCommand& command) -> std::optional<SimAnswer> {
        SimAnswer answer = ack();
        // The text and the processor id are copied now, because the echo is sent only after the
        // answer. The line "help" comes back as "> help" with a terminating zero.
        answer.afterSent = [r, line = textOf(command.data), processor = command.processor] {
            r->sendAsync(kApiAndShell, kConsoleText, textBytes("> " + line), processor);
        };
        return answer;
    });
    responder.add(kApiAndShell, 5, answering([] {
        Bytes dids;
        for (const auto& [device, commands] : supportedCommands()) dids.push_back(device);
        return dids;
    }));
    responder.add(kApiAndShell, 6, withLength(1, [](const SimCommand& command) {
        const auto found = supportedCommands().find(command.data[0]);
        // An unlisted device is answered with success and an empty list, not with an error.
        return ack(found == supportedCommands().end() ? Bytes{} : found->second);
    }));
}

void installModesAndFirmware(SimRobot& robot, const std::shared_ptr<State>& state) {
    SimResponder& responder = robot.responder();
    SimRobot* r = &robot;
    responder.add(kSystemMode, 41, withLength(1, [state](const SimCommand& command) {
        state->desktoyMode = command.data[0] != 0;
        return ack();
    }));
    responder.add(kSystemMode, 44, withLength(1, [r](const SimCommand& command) {
        // Changes the same robot setting as command 46 in SimStandardCommands.cpp, but insists on
        // exactly one byte and sends no change message.
        r->setOutOfBox(command.data[0] != 0);
        return ack();
    }));
    // Read most significant byte first, the four bytes give 1 if anything is pending and 0 if not;
    // they do not tell which update it is.
    responder.add(kFirmware, 13, answering([r] { return Bytes{0, 0, 0, flag(!r->pendingUpdates().empty())}; }));
    responder.add(kFirmware, 22, answering([r] { return r->model().processors; }));
    responder.add(kFirmware, 24, answering([r] {
        Bytes bytes;
        // Each processor takes 7 bytes, its id and then three 2-byte version numbers, so two
        // processors give 14.
        for (uint8_t processor : r->model().processors) {
            bytes.push_back(processor);
            const Bytes version = versionBytes(r->mainAppVersion(processor));
            bytes.insert(bytes.end(), version.begin(), version.end());
        }
        return bytes;
    }));
    responder.add(kFirmware, 38, [r](const SimCommand& command) -> std::optional<SimAnswer> {
        Bytes pending = r->pendingUpdates();
        // Drops the pending ids that the payload names: with 1, 2, 3 pending, payload 2 leaves 1
        // and 3. Ids that are not pending are ignored, and an empty payload removes nothing.
        std::erase_if(pending, [&](uint8_t id) { return std::ranges::find(command.data, id) != command.data.end(); });
        r->setPendingUpdates(std::move(pending));
        return ack();
    });
}

}  // namespace

void SimSystemCommands::install(SimRobot& robot) {
    if (robot.model().apiVersion < 2) return;
    // Once install returns, only the handlers hold this state, so it lives exactly as long as the
    // last of them.
    auto state = std::make_shared<State>();
    if (MainQueue::isInstalled()) state->poweredOn = MainQueue::shared().now();
    state->bluetoothName = robot.name();
    installIdentity(robot, state);
    installSystemState(robot, state);
    installConfigBlock(robot, state);
    installEventLogAndSos(robot, state);
    installConnection(robot, state);
    installFactoryTest(robot, state);
    installApiAndShell(robot);
    installModesAndFirmware(robot, state);
}

}  // namespace kuldar
