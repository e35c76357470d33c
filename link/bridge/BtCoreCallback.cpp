/*
 * Receives the classic platform's reports and sorts them by code. Adapter state, found accessories
 * and paired names become messages to the host; session state, received bytes and write results go
 * to the robot that the handle names. Accessory text is checked with isPlainValue first, and a
 * report that fails the check is logged and dropped. Nothing is handled unless a bridge is
 * running.
 */
#include "link/bridge/BtCoreCallback.h"

#include "link/bridge/BridgeMessageText.h"
#include "link/bridge/ConvenienceBridge.h"
#include "link/util/Log.h"

#include <string>
#include <string_view>

namespace kuldar {

namespace {

// Session states of the platform (0 to 3) as link states.
constexpr int32_t kLinkStates[] = {0, 2, 0, 3};

std::string textOf(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// The classic discovery string ends with its own ";", which closes the entry: the message is
// written without one.
int accessoryFound(ConvenienceBridge& bridge, void* object, const std::string& discoveryString)
{
    std::string_view body = discoveryString;
    // Only the check leaves out the closing ";". The message takes the whole string, so "abc;"
    // goes out as b:btscanfound(ds=abc;).
    if (body.ends_with(';')) body.remove_suffix(1);
    if (!BridgeMessageText::isPlainValue(body)) {
        Log_errorF("Not reporting accessory %s: its discovery string holds a Mesk delimiter", discoveryString.c_str());
        return 0;
    }
    bridge.sendMeskToHost(object, "b:btscanfound(ds=" + discoveryString + ")");
    return 0;
}

int pairedNames(ConvenienceBridge& bridge, void* object, const std::string& names)
{
    // Commas separate the names and are let through; any other delimiter in one name drops the
    // whole list.
    if (!BridgeMessageText::isPlainValue(names, ",")) {
        Log_errorF("Not reporting paired accessories %s: a name holds a Mesk delimiter", names.c_str());
        return 0;
    }
    bridge.sendMeskToHost(object, BridgeMessageText::keyValue("getpairedclassic", "commaseparatednames", names));
    return 0;
}

int peripheralStatus(ConvenienceBridge& bridge, void* object, int32_t status)
{
    // The range check guards the table index. Status 1 becomes state 2, 3 stays 3, and 0 and 2
    // both become 0.
    if (status < 0 || status > 3) return 0;
    const int32_t state = kLinkStates[status];
    const auto toy = bridge.findToy(object);
    Log_infoF("BTOP_PERIPHERALSTATUS toy %p state:%d", static_cast<void*>(toy.get()), state);
    if (toy) toy->handleStateChange(state);
    return 0;
}

int forRobot(ConvenienceBridge& bridge, int code, void* object, const Btp_CallbackArgs& args)
{
    const auto toy = bridge.findToy(object);
    if (!toy) return 0;
    if (code == Btp_OpBytesReceived) {
        // Null bytes pass only with length 0, as an empty delivery; null with any other length is
        // dropped.
        if (args.bytes != nullptr || args.length == 0) toy->handleAPIDataReceived(args.bytes, args.length);
    } else {
        // The 0 stands where the low-energy side passes the characteristic's hash.
        toy->handleCharacteristicWritten(0, args.result == 0);
    }
    return 0;
}

}  // namespace

int32_t BtCoreCallback::install()
{
    const int initResult = Btp_init();
    const int setResult = Btp_setCallback(&BtCoreCallback::callback);
    if (setResult < 0) return setResult;
    return initResult < 0 ? initResult : 0;
}

void BtCoreCallback::remove()
{
    // The callback comes out before the platform is finalised, so the platform has no core
    // function left to call while it shuts down.
    Btp_setCallback(nullptr);
    Btp_final();
}

int BtCoreCallback::callback(int code, void* object, const Btp_CallbackArgs* args)
{
    // The codes are tested as a range, and the default case below treats what it gets as a robot's
    // report. A new code placed between these two ends would therefore go to forRobot unless it
    // gets a case of its own.
    if (code < Btp_OpPoweredOff || code > Btp_OpUnsupported) return 0;
    const auto bridge = ConvenienceBridge::instance();
    if (!bridge) return ConvenienceBridge::kNotStarted;
    // Declared after the bridge reference, so it is destroyed first; robot references taken by the
    // functions called below are released while it still stands.
    const ToyRegistry::DestroyHere here;  // the main queue's
    const Btp_CallbackArgs none{};
    const Btp_CallbackArgs& arguments = args != nullptr ? *args : none;
    switch (code) {
    case Btp_OpPoweredOff:
        Log_error("Bluetooth device is off - please turn on.\n");
        return bridge->sendMeskToHost(object, BridgeMessageText::keyValue("getbthstate", "state", "off"));
    case Btp_OpPoweredOn:
        return bridge->sendMeskToHost(object, BridgeMessageText::keyValue("getbthstate", "state", "on"));
    case Btp_OpAccessoryFound: return accessoryFound(*bridge, object, textOf(arguments.discoveryString));
    case Btp_OpPeripheralStatus: return peripheralStatus(*bridge, object, arguments.status);
    case Btp_OpPairedNames: return pairedNames(*bridge, object, textOf(arguments.pairedNames));
    case Btp_OpUnsupported:
        Log_error("Bluetooth device is not supported.\n");
        return bridge->sendMeskToHost(object, BridgeMessageText::keyValue("getbthstate", "state", "notsupported"));
    default: return forRobot(*bridge, code, object, arguments);
    }
}

}  // namespace kuldar
