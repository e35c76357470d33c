#pragma once

// The firmware engine's flat interface. Everything between the host and the engine is message
// text (see firmware/engine/Mesk.h); every outgoing message leaves through the one callback the
// host registers. All fwu_ functions run on the host's main thread and let no exception out.
#ifdef __cplusplus
extern "C" {
#endif

// Starts the engine: its message routing with the one update handler (a routing there before
// goes with every updater it holds, and numbers start from 0 again), and the Bluetooth LE and
// classic platforms' callback slots, which the engine holds until fwu_final. The link core
// receives no platform report meanwhile and must be stopped first: fwu_final makes the
// Bluetooth LE platform forget every object. Returns 0.
int fwu_init(void);

// Gives both callback slots back as fwu_init found them, destroys the updaters without a report
// and makes the Bluetooth LE platform forget its objects. The message callback stays registered.
void fwu_final(void);

// Handles the text of one message: -301 before fwu_init and after fwu_final, otherwise 0,
// whatever became of the message; the host learns the outcome only from the messages the engine
// sends. The host passes "f:messagepump()" every 1/30 s to run the engine's timed work.
int fwu_handleMesk(const char* text);

// Receives the text of one outgoing message, valid only during the call. It must not call back
// into the engine: the host converts the text and defers everything else to its main queue.
typedef void (*fwu_MeskCallback)(const char* text);

// Registers the callback (null empties the slot): 100 when one was registered before, else 0.
int fwu_setMeskCallback(fwu_MeskCallback callback);

#ifdef __cplusplus
}

namespace firmware_updater {
class Mesk;
}

// Sends the message's text to the registered callback; without one, writes the log line
// "No mesk callback registered to handle mesk: " and the text, and the message is lost.
extern "C" void fwu_sendMesk(const firmware_updater::Mesk& mesk);
#endif
