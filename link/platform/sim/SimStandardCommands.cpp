/*
 * Registers the basic command handlers on a robot's responder, choosing by API version between the
 * version 1 set and the version 2 set with its initialisation dialogue. The handlers keep no state
 * of their own: those that need the robot reach it through a captured pointer, so it must outlive
 * them. Sleeping, restarting and follow-up messages are placed in afterSent instead of running
 * inside the handler, so that the answer goes out first.
 */
#include "link/platform/sim/SimStandardCommands.h"

#include "link/platform/sim/SimRobot.h"

namespace kuldar {

namespace {

SimAnswer ack(std::vector<uint8_t> data = {}) { return SimAnswer{SimAnswer::kSuccess, std::move(data), {}}; }
SimAnswer failure(uint8_t code) { return SimAnswer{code, {}, {}}; }
uint8_t flag(bool value) { return value ? 1 : 0; }

void pushBigEndian(std::vector<uint8_t>& bytes, uint16_t value) {
    bytes.push_back(static_cast<uint8_t>(value >> 8));
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
}

constexpr uint8_t kCommandFailed = 0x06;

// Version 1 ids.
constexpr uint8_t kCore = 0x00, kCorePing = 0x01, kCoreVersions = 0x02, kCoreSleep = 0x22;
constexpr uint8_t kBootloader = 0x01, kBootloaderJumpToMain = 0x04;
// Version 2 ids.
constexpr uint8_t kApiAndShell = 0x10, kPing = 0x00;
constexpr uint8_t kSystemInfo = 0x11, kMainAppVersion = 0x00, kWriteConfigBlock = 0x2B, kMainAppValid = 0x43,
                  kSystemInfoJumpToMain = 0x49;
// Command ids are unique only within a device: 0x2B here and 0x2B on kSystemInfo are two different
// commands.
constexpr uint8_t kOutOfBox = 0x12, kGetOutOfBox = 0x2B, kOutOfBoxChanged = 0x2D, kSetOutOfBox = 0x2E;
constexpr uint8_t kPower = 0x13, kSleep = 0x01, kWake = 0x0D;
constexpr uint8_t kFirmware = 0x1D, kSetPendingUpdates = 0x1A, kGetPendingUpdates = 0x1B, kFirmwareJumpToMain = 0x1C,
                  kCurrentApplication = 0x15;

}  // namespace

void SimStandardCommands::install(SimRobot& robot) {
    if (robot.model().apiVersion == 1) {
        installVersion1(robot);
    } else {
        installVersion2(robot);
        installInitialisationDialogue(robot);
    }
}

void SimStandardCommands::installVersion1(SimRobot& robot) {
    SimResponder& responder = robot.responder();
    SimRobot* r = &robot;
    responder.add(kCore, kCorePing, [](const SimCommand&) { return ack(); });
    responder.add(kCore, kCoreVersions, [r](const SimCommand&) {
        const SimVersion version = r->mainAppVersion();
        const auto model = static_cast<uint8_t>(r->model().toyType);
        // The casts keep the low 8 bits of each number, so a minor version of 256 would read as 0.
        // The revision is not part of this answer.
        return ack({0x02, model, 0x00, static_cast<uint8_t>(version.major), static_cast<uint8_t>(version.minor),
                    0x11, 0x00, 0x00});
    });
    responder.add(kCore, kCoreSleep, [r](const SimCommand&) {
        SimAnswer answer = ack();
        // Falling asleep inside the handler would come before the answer, so it waits in
        // afterSent.
        answer.afterSent = [r] { r->setAwake(false); };
        return answer;
    });
    responder.add(kBootloader, kBootloaderJumpToMain, [r](const SimCommand&) -> SimAnswer {
        // A corrupt main application is refused and left as it is. In the other cases the answer
        // is success even if nothing changes, either because Main already runs or because
        // stayInBootloader holds the robot back, so success alone does not prove a jump.
        if (r->application() == SimApplication::CorruptMain) return failure(SimAnswer::kMainApplicationCorrupt);
        if (r->application() == SimApplication::Bootloader && !r->faults().stayInBootloader)
            r->setApplication(SimApplication::Main);
        return ack();
    });
}

void SimStandardCommands::installVersion2(SimRobot& robot) {
    SimResponder& responder = robot.responder();
    SimRobot* r = &robot;
    responder.add(kApiAndShell, kPing, [](const SimCommand& command) { return ack(command.data); });
    responder.add(kSystemInfo, kMainAppVersion, [r](const SimCommand& command) {
        const SimVersion version = r->mainAppVersion(command.processor);
        std::vector<uint8_t> data;
        // Three numbers of 2 bytes each: version 1.2.3 is sent as 00 01 00 02 00 03.
        for (uint16_t part : {version.major, version.minor, version.revision}) pushBigEndian(data, part);
        return ack(std::move(data));
    });
    responder.add(kPower, kSleep, [r](const SimCommand&) {
        SimAnswer answer = ack();
        answer.afterSent = [r] { r->setAwake(false); };
        return answer;
    });
    responder.add(kPower, kWake, [r](const SimCommand&) {
        // Unlike sleep, waking takes effect before the answer is returned.
        r->setAwake(true);
        return ack();
    });
}

void SimStandardCommands::installInitialisationDialogue(SimRobot& robot) {
    SimResponder& responder = robot.responder();
    SimRobot* r = &robot;
    responder.add(kOutOfBox, kGetOutOfBox, [r](const SimCommand&) { return ack({flag(r->isOutOfBox())}); });
    responder.add(kOutOfBox, kSetOutOfBox, [r](const SimCommand& command) {
        // Any nonzero first byte means true; an empty payload means false, and further bytes are
        // ignored.
        r->setOutOfBox(!command.data.empty() && command.data[0] != 0);
        SimAnswer answer = ack();
        // The processor id is copied because afterSent runs later, when the command reference may
        // no longer be valid. The message is sent even if the setting did not change.
        answer.afterSent = [r, processor = command.processor] { r->sendAsync(kOutOfBox, kOutOfBoxChanged, {}, processor); };
        return answer;
    });
    responder.add(kSystemInfo, kWriteConfigBlock, [](const SimCommand&) { return ack(); });
    // Answers 1 only while the addressed processor runs Main, whereas the next handler answers 0
    // only for a corrupt main application. A processor in its bootloader therefore reads 0 here
    // and 1 there.
    responder.add(kFirmware, kCurrentApplication, [r](const SimCommand& command) {
        return ack({flag(r->application(command.processor) == SimApplication::Main)});
    });
    responder.add(kSystemInfo, kMainAppValid, [r](const SimCommand& command) {
        return ack({flag(r->application(command.processor) != SimApplication::CorruptMain)});
    });
    auto jumpToMain = [r](const SimCommand& command) -> SimAnswer {
        if (r->application(command.processor) == SimApplication::CorruptMain) return failure(kCommandFailed);
        // The robot restarts whatever its processor ran: the link drops either way.
        SimAnswer answer = ack();
        answer.afterSent = [r, processor = command.processor] {
            // The request is made first so that it is already in place when the restart runs.
            r->requestJumpToMain(processor);
            r->restart();
        };
        return answer;
    };
    responder.add(kSystemInfo, kSystemInfoJumpToMain, jumpToMain);
    responder.add(kFirmware, kFirmwareJumpToMain, jumpToMain);
    responder.add(kFirmware, kSetPendingUpdates, [r](const SimCommand& command) {
        // The payload is handed over unparsed, so an empty one leaves no update pending.
        r->setPendingUpdates(command.data);
        return ack();
    });
    responder.add(kFirmware, kGetPendingUpdates, [r](const SimCommand&) { return ack(r->pendingUpdates()); });
}

}  // namespace kuldar
