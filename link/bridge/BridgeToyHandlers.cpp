/*
 * Carries out the host's messages about a single robot. A handler turns the handle into a shared
 * reference through lookUp, and those that need a link then ask hasLink. Work on the link goes
 * through onLink, which runs it at once on the main queue or posts it there, while command queuing
 * and the sleep command act directly on the calling thread. Connect has to come first: until a
 * link exists, reconnect, shell, queuing and sleep are refused.
 */
#include "link/bridge/BridgeToyHandlers.h"

#include "link/bridge/ConvenienceBridge.h"
#include "link/bridge/MeskResult.h"
#include "link/bridge/MeskRouter.h"
#include "link/bridge/ToyRegistry.h"
#include "link/platform/MainQueue.h"
#include "link/protocol/Packet.h"
#include "link/util/Log.h"

#include <optional>
#include <string>

namespace kuldar {

namespace {

constexpr int32_t kNoDiscoveryString = -1;

// The sleep command of the robot's protocol version, or nothing for an unknown version.
std::optional<Packet> sleepCommand(uint32_t apiVersion, uint8_t sequence)
{
    switch (apiVersion) {
    case 3: {
        // Version 3 shares its first two values with version 2 but also carries a source and a
        // target id.
        Packet packet(0x13, 0x01, sequence, 3);
        packet.setSourceId(1);
        packet.setTargetId(17);
        return packet;
    }
    case 2: return Packet(0x13, 0x01, sequence, 2);
    // Version 1 has its own pair of values and passes five zero bytes along.
    case 1: return Packet(0x00, 0x22, sequence, 1, std::vector<uint8_t>(5, 0));
    default: return std::nullopt;
    }
}

void logIfFailed(const char* what, int32_t result)
{
    // Zero and positive results count as success and are not logged.
    if (result < 0) Log_errorF("Bridge: %s failed: %d", what, result);
}

}  // namespace

void BridgeToyHandlers::install(MeskRouter& router, ConvenienceBridge& bridge)
{
    router.setHandler("connecttoyds", [&bridge](void* object, const MeskArguments& arguments, std::string&) {
        return connect(bridge, object, arguments);
    });
    router.setHandler("disconnecttoy",
                      [&bridge](void* object, const MeskArguments&, std::string&) { return disconnect(bridge, object); });
    router.setHandler("reconnecttoy",
                      [&bridge](void* object, const MeskArguments&, std::string&) { return reconnect(bridge, object); });
    router.setHandler("initshell",
                      [&bridge](void* object, const MeskArguments&, std::string&) { return initShell(bridge, object); });
    router.setHandler("setapicommandqueue", [&bridge](void* object, const MeskArguments& arguments, std::string&) {
        return setCommandQueue(bridge, object, arguments);
    });
    router.setHandler("sleepanddisconnect", [&bridge](void* object, const MeskArguments&, std::string&) {
        return sleepAndDisconnect(bridge, object);
    });
    // Shell input comes as text rather than as parsed arguments, so it has a hook of its own
    // instead of a message name.
    router.setShellHandler(
        [&bridge](void* object, std::string_view input) { return shellInput(bridge, object, input); });
}

int32_t BridgeToyHandlers::lookUp(ConvenienceBridge& bridge, void* object, int32_t nullResult,
                                  std::shared_ptr<Toy>& toy)
{
    // The caller picks the answer for a null handle, since the messages differ in it. On success
    // toy is not null, and the shared reference keeps the robot alive while the handler runs.
    if (object == nullptr) return nullResult;
    toy = bridge.toy(object);
    return toy ? 0 : ConvenienceBridge::kBadArgument;
}

bool BridgeToyHandlers::hasLink(const Toy& toy)
{
    return toy.apiVersion() != 0;
}

int32_t BridgeToyHandlers::onLink(ConvenienceBridge& bridge, void* object, Toy& toy, const char* what,
                                  std::function<int32_t(Toy&)> work)
{
    if (MainQueue::callerIsOnMainQueue()) {
        const ToyRegistry::DestroyHere here;
        return work(toy);
    }
    // The posted work uses the robot that postToyWork hands it, not the toy reference, which may
    // be gone by then. The pointer in what is kept without a copy of its text, so it must point to
    // text that lives on, such as the literals passed below.
    bridge.postToyWork(object, [what, work = std::move(work)](Toy& robot) { logIfFailed(what, work(robot)); });
    return 0;
}

int32_t BridgeToyHandlers::connect(ConvenienceBridge& bridge, void* object, const MeskArguments& arguments)
{
    Log_info("Bridge: connecting to toy...");
    const std::string* ds = arguments.first("ds");
    // Checked before the handle, so a message that lacks both answers -1.
    if (ds == nullptr) {
        Log_error("Bridge: no discovery string provided!");
        return kNoDiscoveryString;
    }
    std::shared_ptr<Toy> toy;
    // Here and in shellInput a null handle is answered like an unknown one; the other handlers
    // pass a code of their own for null.
    if (const int32_t result = lookUp(bridge, object, ConvenienceBridge::kBadArgument, toy); result < 0) return result;
    // A connect the platform refuses has reported state 3 by the time it returns, on either path.
    return onLink(bridge, object, *toy, "connecting toy", [ds = *ds](Toy& robot) {
        // ds is the work's own copy, because the message's arguments may be gone when posted work
        // runs.
        const int32_t result = robot.connect(ds);
        Log_infoF("Bridge: started connection to toy %s: %d", ds.c_str(), result);
        return result;
    });
}

int32_t BridgeToyHandlers::disconnect(ConvenienceBridge& bridge, void* object)
{
    std::shared_ptr<Toy> toy;
    if (const int32_t result = lookUp(bridge, object, kMeskBadArgument, toy); result < 0) return result;
    // There is no hasLink check here: a robot without a link gets the call too, and deals with it
    // itself.
    return onLink(bridge, object, *toy, "disconnecting toy", [](Toy& robot) { return robot.disconnect(); });
}

int32_t BridgeToyHandlers::reconnect(ConvenienceBridge& bridge, void* object)
{
    std::shared_ptr<Toy> toy;
    if (const int32_t result = lookUp(bridge, object, kMeskBadArgument, toy); result < 0) return result;
    if (!hasLink(*toy)) return -1;
    return onLink(bridge, object, *toy, "reconnecting toy", [](Toy& robot) { return robot.reconnect(); });
}

int32_t BridgeToyHandlers::initShell(ConvenienceBridge& bridge, void* object)
{
    std::shared_ptr<Toy> toy;
    if (const int32_t result = lookUp(bridge, object, kNoShellLink, toy); result < 0) return result;
    if (!hasLink(*toy)) return kNoShellLink;
    return onLink(bridge, object, *toy, "initializing shell", [](Toy& robot) {
        // hasLink was asked before the work was handed over. Posted work runs later, when the
        // connection may be gone, so it is tested again here.
        const auto connection = robot.connection();
        return connection ? connection->initializeShell() : kNoShellLink;
    });
}

int32_t BridgeToyHandlers::setCommandQueue(ConvenienceBridge& bridge, void* object, const MeskArguments& arguments)
{
    std::shared_ptr<Toy> toy;
    if (const int32_t result = lookUp(bridge, object, kNoLink, toy); result < 0) return result;
    if (!hasLink(*toy)) return kNoLink;
    toy->setCommandQueuing(arguments.flag("enable"));
    return 0;
}

// The robot disconnects when it answers the sleep command.
int32_t BridgeToyHandlers::sleepAndDisconnect(ConvenienceBridge& bridge, void* object)
{
    std::shared_ptr<Toy> toy;
    if (const int32_t result = lookUp(bridge, object, kNoLink, toy); result < 0) return result;
    if (!hasLink(*toy)) return kNoLink;
    // Set before the command goes out, so the mark is there however soon the robot answers. The
    // wake report in BtLeCoreCallback acts on it.
    toy->setDisconnectAfterSleep(true);
    const std::optional<Packet> packet = sleepCommand(toy->apiVersion(), toy->nextSequence());
    if (!packet) return kUnknownVersion;
    return toy->sendPacket(*packet);
}

int32_t BridgeToyHandlers::shellInput(ConvenienceBridge& bridge, void* object, std::string_view input)
{
    std::shared_ptr<Toy> toy;
    if (const int32_t result = lookUp(bridge, object, ConvenienceBridge::kBadArgument, toy); result < 0) return result;
    if (!hasLink(*toy)) return -1;
    // The input is only a view, so the work keeps a copy of the text in case it is posted and runs
    // after this call.
    return onLink(bridge, object, *toy, "sending shell command",
                  [text = std::string(input)](Toy& robot) { return robot.sendShellCommand(text); });
}

}  // namespace kuldar
