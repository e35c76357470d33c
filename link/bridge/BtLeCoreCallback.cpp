/*
 * Receives the low-energy platform's reports. Power reports are remembered in lastPowerState and
 * told to the host, found robots go to the scan code, and the rest passes through withBridge,
 * which needs a running bridge and hands the report to one robot or, for heartbeat and wake, goes
 * through all of them. The power queries at the end read the remembered state without asking the
 * platform. install and remove bracket the time in which reports can arrive.
 */
#include "link/bridge/BtLeCoreCallback.h"

#include "link/bridge/BridgeMessageText.h"
#include "link/bridge/BtLeScanning.h"
#include "link/bridge/ConvenienceBridge.h"
#include "link/bridge/TickObservers.h"
#include "link/util/CoreClock.h"
#include "link/util/Log.h"

#include <atomic>

namespace kuldar {

namespace {

constexpr int kNotStarted = ConvenienceBridge::kNotStarted;

std::atomic<int32_t> lastPowerState{0};

// A std::string must not be built from a null pointer, so null reads as empty text.
std::string textOf(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// Tells the host of a power report through the running bridge.
int reportPower(int32_t state, const char* word, void* object)
{
    // Stored before the bridge is looked up, so a report that arrives while no bridge is running
    // is still remembered.
    lastPowerState.store(state);
    const auto bridge = ConvenienceBridge::instance();
    if (!bridge) return kNotStarted;
    bridge->sendMeskToHost(object, BridgeMessageText::keyValue("getbthstate", "state", word));
    return 0;
}

int peripheralStatus(ConvenienceBridge& bridge, void* object, int32_t status)
{
    Log_infoF("btleCallback_peripheralStatus(%p, %d)", object, status);
    // Unlike the classic table this takes any number: 1 becomes 2, 3 stays 3, and everything else,
    // 7 for instance, counts as state 0.
    const int32_t state = status == 1 ? 2 : status == 3 ? 3 : 0;
    if (const auto toy = bridge.findToy(object)) toy->handleStateChange(state);
    // Done after the robot has been told of the state, and also when no robot belongs to the
    // handle.
    if (state == 0) Bthp_destroyPeripheral(object);
    return 0;
}

int heartbeat(ConvenienceBridge& bridge)
{
    for (const auto& toy : bridge.toys()) toy->handleHeartbeat();
    tickObservers();
    return 0;
}

int wake(ConvenienceBridge& bridge)
{
    for (const auto& toy : bridge.toys()) {
        // The mark is the one that BridgeToyHandlers::sleepAndDisconnect sets; robots without it
        // keep their link.
        if (!toy->disconnectAfterSleep()) continue;
        if (const auto connection = toy->connection()) connection->disconnect();
    }
    return 0;
}

// The reports about one robot's link.
int forRobot(ConvenienceBridge& bridge, int code, void* object, const Bthp_CallbackArgs& args)
{
    const auto toy = bridge.findToy(object);
    if (!toy) return 0;
    switch (code) {
    case Bthp_OpCharacteristicDiscovered:
        toy->handleCharacteristicDiscovered(textOf(args.serviceUuid), textOf(args.characteristicUuid));
        break;
    case Bthp_OpWriteDone:
    case Bthp_OpWriteFailed: toy->handleCharacteristicWritten(args.hash, code == Bthp_OpWriteDone); break;
    case Bthp_OpValue:
        // A null pointer is accepted only with length 0, as an empty value.
        if (args.bytes != nullptr || args.length == 0) toy->handleCharacteristicUpdated(args.hash, args.bytes, args.length);
        break;
    default: toy->handleOptionsUpdated(args.hash); break;
    }
    return 0;
}

int withBridge(int code, void* object, const Bthp_CallbackArgs& args)
{
    const auto bridge = ConvenienceBridge::instance();
    if (!bridge) return kNotStarted;
    const ToyRegistry::DestroyHere here;  // the main queue's
    switch (code) {
    case Bthp_OpPeripheralStatus: return peripheralStatus(*bridge, object, args.status);
    case Bthp_OpHeartbeat: return heartbeat(*bridge);
    case Bthp_OpDidWake: return wake(*bridge);
    default: return forRobot(*bridge, code, object, args);
    }
}

}  // namespace

// The last power report stays: the platform reports a power state once, when it changes, and
// outlives the core, so a restarted core would otherwise call Bluetooth "notsupported" while
// it is on.
int32_t BtLeCoreCallback::install()
{
    forgetScanDiscover();
    const int initResult = Bthp_init();
    const int setResult = Bthp_setCallback(&BtLeCoreCallback::callback);
    restartCoreClock();
    // The callback is set and the clock restarted even when init failed. A failure to set the
    // callback takes precedence: init -5 with set -7 gives -7, while init -5 with set 0 gives -5.
    if (setResult < 0) return setResult;
    return initResult < 0 ? initResult : 0;
}

void BtLeCoreCallback::remove()
{
    clearScanCallback();
    // Taken out before scanning is released and the platform finalised, so those steps run with no
    // core callback installed.
    Bthp_setCallback(nullptr);
    releaseScanning();
    Bthp_final();
}

int BtLeCoreCallback::callback(int code, void* object, const Bthp_CallbackArgs* args)
{
    // Stands in when a report brings no arguments, so the cases below can read fields without
    // testing the pointer each time.
    const Bthp_CallbackArgs none{};
    const Bthp_CallbackArgs& arguments = args != nullptr ? *args : none;
    switch (code) {
    case Bthp_OpPoweredOff: {
        Log_error("Bluetooth device is off - please turn on.\n");
        const int result = reportPower(kPoweredOff, "off", object);
        // Scanning is stopped only when reportPower answered 0, which means that a bridge was
        // running.
        if (result == 0) KLB_stopScanning();
        return result;
    }
    // This report goes on without a look at the bridge, and the handle is not used.
    case Bthp_OpPeripheralFound: return deliverFoundToy(textOf(arguments.discoveryString));
    case Bthp_OpPoweredOn: return reportPower(kPoweredOn, "on", object);
    case Bthp_OpUnsupported:
        Log_error("Bluetooth is not supported on this device.\n");
        return reportPower(kUnsupported, "notsupported", object);
    case Bthp_OpUnauthorized:
        Log_error("Bluetooth use is not authorized on this device.\n");
        return reportPower(kUnauthorized, "notauthorized", object);
    case Bthp_OpPeripheralStatus:
    case Bthp_OpCharacteristicDiscovered:
    case Bthp_OpWriteDone:
    case Bthp_OpWriteFailed:
    case Bthp_OpValue:
    case Bthp_OpNotifyDone:
    case Bthp_OpNotifyFailed:
    case Bthp_OpHeartbeat:
    case Bthp_OpDidWake: return withBridge(code, object, arguments);
    default: return 0;
    }
}

int32_t BtLeCoreCallback::powerState()
{
    return lastPowerState.load();
}

std::string BtLeCoreCallback::powerStateWord()
{
    switch (powerState()) {
    case kPoweredOn: return "on";
    case kPoweredOff: return "off";
    // Unsupported, unauthorized and a state not yet reported all read as this word.
    default: return "notsupported";
    }
}

// Splits the states as powerStateWord does, but into result codes: any state other than on and off
// gives -108.
int32_t bluetoothLeState()
{
    switch (BtLeCoreCallback::powerState()) {
    case BtLeCoreCallback::kPoweredOn: return 0;
    case BtLeCoreCallback::kPoweredOff: return -109;
    default: return -108;
    }
}

}  // namespace kuldar
