/*
 * Checks a found robot's discovery string, writes it as a message and passes it to the running
 * bridge with a null handle; when no bridge is running the report is dropped.
 */
#include "link/bridge/BridgeScannerListener.h"

#include "link/bridge/BridgeMessageText.h"
#include "link/bridge/ConvenienceBridge.h"
#include "link/bridge/MeskRouter.h"
#include "link/util/Log.h"

namespace kuldar {

BridgeScannerListener& BridgeScannerListener::instance()
{
    // Built on the first call, and only once even when several threads make that call together.
    static BridgeScannerListener listener;
    return listener;
}

void BridgeScannerListener::toyFound(const std::string& discoveryString)
{
    if (!BridgeMessageText::isPlainValue(discoveryString)) {
        Log_errorF("Not reporting toy %s: its discovery string holds a Mesk delimiter", discoveryString.c_str());
        return;
    }
    const std::string text = MeskRouter::write('b', "toyfound", MeskArguments{{"ds", {discoveryString}}});
    if (const auto bridge = ConvenienceBridge::instance()) bridge->sendMeskToHost(nullptr, text);
}

}  // namespace kuldar
