#pragma once

// The firmware engine's flat interface. Everything between the host and the engine is message
// text (see firmware/engine/Mesk.h); every outgoing message leaves through the one callback the
// host registers. All fwu_ functions run on the host's main thread and let no exception out.
#ifdef __cplusplus
extern "C" {
#endif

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
