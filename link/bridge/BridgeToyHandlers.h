#pragma once

#include "link/bridge/MeskArguments.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace kuldar {

class ConvenienceBridge;
class MeskRouter;
class Toy;

// The bridge's messages to one robot, named by the handle that comes with them: connecttoyds,
// disconnecttoy, reconnecttoy, initshell, setapicommandqueue, sleepanddisconnect, and shell
// input ("s:"). A handle that names no live robot of the bridge gets -1802.
//
// A robot's link lives on the main queue. The host calls from there as a rule, and then the work
// on the link (connecting, disconnecting, the shell) is done there and then and the message
// answers the work's own result. A host on another thread has the work posted to the main
// queue in the order asked, and the message answers 0 once it is queued; the work's result then
// goes to the log (a connect that fails reports state 3 to the host either way). What is safe
// from any thread (command queuing, the sleep command) happens at once. A robot counts as having
// a link once a connect has built one, which its codec version tells from any thread.
class BridgeToyHandlers {
public:
    static constexpr int32_t kUnknownVersion = -1605;
    static constexpr int32_t kNoLink = -1616;
    static constexpr int32_t kNoShellLink = -1617;

    static void install(MeskRouter& router, ConvenienceBridge& bridge);

    static int32_t connect(ConvenienceBridge& bridge, void* object, const MeskArguments& arguments);
    static int32_t disconnect(ConvenienceBridge& bridge, void* object);
    static int32_t reconnect(ConvenienceBridge& bridge, void* object);
    static int32_t initShell(ConvenienceBridge& bridge, void* object);
    static int32_t setCommandQueue(ConvenienceBridge& bridge, void* object, const MeskArguments& arguments);
    static int32_t sleepAndDisconnect(ConvenienceBridge& bridge, void* object);
    static int32_t shellInput(ConvenienceBridge& bridge, void* object, std::string_view input);

private:
    // The robot of a handle: 0 and the robot, nullResult for a null handle, -1802 for a handle
    // that names no live robot.
    static int32_t lookUp(ConvenienceBridge& bridge, void* object, int32_t nullResult, std::shared_ptr<Toy>& toy);
    static bool hasLink(const Toy& toy);
    // Runs the work on the caller when it is on the main queue and answers its result; else posts
    // it, logging `what` when it fails, and answers 0.
    static int32_t onLink(ConvenienceBridge& bridge, void* object, Toy& toy, const char* what,
                          std::function<int32_t(Toy&)> work);
};

}  // namespace kuldar
