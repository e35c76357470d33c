#include "link/bridge/BridgeToyHandlers.h"

#include "link/bridge/ConvenienceBridge.h"
#include "link/bridge/MeskResult.h"
#include "link/bridge/MeskRouter.h"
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
        Packet packet(0x13, 0x01, sequence, 3);
        packet.setSourceId(1);
        packet.setTargetId(17);
        return packet;
    }
    case 2: return Packet(0x13, 0x01, sequence, 2);
    case 1: return Packet(0x00, 0x22, sequence, 1, std::vector<uint8_t>(5, 0));
    default: return std::nullopt;
    }
}

void logIfFailed(const char* what, int32_t result)
{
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
    router.setShellHandler(
        [&bridge](void* object, std::string_view input) { return shellInput(bridge, object, input); });
}

int32_t BridgeToyHandlers::lookUp(ConvenienceBridge& bridge, void* object, int32_t nullResult,
                                  std::shared_ptr<Toy>& toy)
{
    if (object == nullptr) return nullResult;
    toy = bridge.toy(object);
    return toy ? 0 : ConvenienceBridge::kBadArgument;
}

bool BridgeToyHandlers::hasLink(const Toy& toy)
{
    return toy.apiVersion() != 0;
}

int32_t BridgeToyHandlers::connect(ConvenienceBridge& bridge, void* object, const MeskArguments& arguments)
{
    Log_info("Bridge: connecting to toy...");
    const std::string* ds = arguments.first("ds");
    if (ds == nullptr) {
        Log_error("Bridge: no discovery string provided!");
        return kNoDiscoveryString;
    }
    std::shared_ptr<Toy> toy;
    if (const int32_t result = lookUp(bridge, object, ConvenienceBridge::kBadArgument, toy); result < 0) return result;
    bridge.postToyWork(object, [ds = *ds](Toy& robot) {
        const int32_t result = robot.connect(ds);
        Log_infoF("Bridge: started connection to toy %s: %d", ds.c_str(), result);
    });
    return 0;
}

int32_t BridgeToyHandlers::disconnect(ConvenienceBridge& bridge, void* object)
{
    std::shared_ptr<Toy> toy;
    if (const int32_t result = lookUp(bridge, object, kMeskBadArgument, toy); result < 0) return result;
    bridge.postToyWork(object, [](Toy& robot) { logIfFailed("disconnecting toy", robot.disconnect()); });
    return 0;
}

int32_t BridgeToyHandlers::reconnect(ConvenienceBridge& bridge, void* object)
{
    std::shared_ptr<Toy> toy;
    if (const int32_t result = lookUp(bridge, object, kMeskBadArgument, toy); result < 0) return result;
    if (!hasLink(*toy)) return -1;
    bridge.postToyWork(object, [](Toy& robot) { logIfFailed("reconnecting toy", robot.reconnect()); });
    return 0;
}

int32_t BridgeToyHandlers::initShell(ConvenienceBridge& bridge, void* object)
{
    std::shared_ptr<Toy> toy;
    if (const int32_t result = lookUp(bridge, object, kNoShellLink, toy); result < 0) return result;
    if (!hasLink(*toy)) return kNoShellLink;
    bridge.postToyWork(object, [](Toy& robot) {
        if (const auto connection = robot.connection()) logIfFailed("initializing shell", connection->initializeShell());
    });
    return 0;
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
    bridge.postToyWork(object, [text = std::string(input)](Toy& robot) {
        logIfFailed("sending shell command", robot.sendShellCommand(text));
    });
    return 0;
}

}  // namespace kuldar
