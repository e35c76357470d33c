/*
 * Answers the bridge's messages about the core, with one handler on the router for each message
 * name. Handlers that report a value fill the reply and also send the host a message, so the code
 * they return is that of the send. The others leave the reply untouched and return the platform's
 * own code or 0.
 */
#include "link/bridge/BridgeCoreHandlers.h"

#include "link/bridge/BridgeMessageText.h"
#include "link/bridge/BtLeCoreCallback.h"
#include "link/bridge/ConvenienceBridge.h"
#include "link/bridge/MeskRouter.h"
#include "link/platform/Btp.h"
#include "link/platform/Bthp.h"
#include "link/util/Log.h"

namespace kuldar {

namespace {

constexpr int kExceptionCheckOption = 9;
constexpr int kPlatformBadOption = -102;

}  // namespace

void BridgeCoreHandlers::install(MeskRouter& router)
{
    router.setHandler("getbuildid",
                      [](void* object, const MeskArguments&, std::string& reply) { return buildId(object, reply); });
    router.setHandler("corereset", [](void*, const MeskArguments&, std::string&) { return coreReset(); });
    router.setHandler("setlogs", [](void*, const MeskArguments& arguments, std::string&) {
        Log_setEnabled(arguments.flag("enable"));
        return 0;
    });
    router.setHandler("bthleserviceloop", [](void*, const MeskArguments&, std::string&) { return Bthp_serviceLoop(); });
    router.setHandler("getbthstate", [](void* object, const MeskArguments&, std::string& reply) {
        return bluetoothState(object, reply);
    });
    router.setHandler("jniexceptioncheck", [](void* object, const MeskArguments&, std::string& reply) {
        return exceptionCheck(object, reply);
    });
    router.setHandler("getcfg",
                      [](void* object, const MeskArguments&, std::string& reply) { return configuration(object, reply); });
    router.setHandler("getpairedclassic", [](void*, const MeskArguments&, std::string&) { return Btp_getPaired(); });
}

int32_t BridgeCoreHandlers::buildId(void* object, std::string& reply)
{
    reply = kBuildId;
    return ConvenienceBridge::sendToHost(object, BridgeMessageText::keyValue("getbuildid", "vers", kBuildId));
}

// The old bridge, its robots and the host's callbacks go; the host registers again.
int32_t BridgeCoreHandlers::coreReset()
{
    // The order matters: final() after init() would take down the bridge just made.
    ConvenienceBridge::final();
    ConvenienceBridge::init();
    return 0;
}

int32_t BridgeCoreHandlers::bluetoothState(void* object, std::string& reply)
{
    // The state is read once and the message is built from the reply, so both carry the same word
    // even if the power state changes meanwhile.
    reply = BtLeCoreCallback::powerStateWord();
    return ConvenienceBridge::sendToHost(object, BridgeMessageText::keyValue("getbthstate", "state", reply));
}

int32_t BridgeCoreHandlers::exceptionCheck(void* object, std::string& reply)
{
    int result = Bthp_option(kExceptionCheckOption, 0);
    // A platform that answers with kPlatformBadOption counts as having no exception, so -102 gives
    // "ok" and val 0. Another negative result, such as -5, gives "err" and keeps its number in the
    // message; zero and above give "ok".
    if (result == kPlatformBadOption) result = 0;
    reply = result < 0 ? "err" : "ok";
    return ConvenienceBridge::sendToHost(object, BridgeMessageText::keyNumber("jniexceptioncheck", "val", result));
}

int32_t BridgeCoreHandlers::configuration(void* object, std::string& reply)
{
    // No setting is looked up: the value is empty in both the reply and the message, whatever the
    // request's arguments.
    reply = "val=";
    return ConvenienceBridge::sendToHost(object, "b:getcfg(val=)");
}

}  // namespace kuldar
