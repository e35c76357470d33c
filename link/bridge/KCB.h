#pragma once

// The link core's flat interface: the one door through which a host starts and stops the core,
// registers for what the core reports, creates robots and sends them commands and Mesk text.
//
// A host's usual road:
//   KCB_init();                                       // 105
//   KCB_setMeskCallback(onMesk);
//   KCB_addCommandFailedCallback(onFailure);
//   KCB_addApiResponseCallback(onResponse);
//   KCB_sendMesk(NULL, "b:lookfortoys()", NULL, NULL);  // b:toyfound(ds=...;) reaches onMesk
//   KCB_createObject(&toy, KCB_ObjectToy);
//   KCB_sendMesk(toy, "b:connecttoyds(ds=<discovery string>;)", NULL, NULL);
//   ... b:toychangedstate(state=2;) from toy: ready
//   KCB_sendCommandToToy(toy, deviceId, commandId, data, length, 255);  // answer reaches onResponse
//   KCB_sendMesk(toy, "b:disconnecttoy()", NULL, NULL);
//   KCB_destroyObject(toy, KCB_ObjectToy);
//   KCB_final();
//
// Results: 0 or more for success (KCB_init returns 105), -1801 while no core is started, -1802
// for a bad argument (an object type outside 1 to 3, a handle the core does not own, a null
// text); other negative codes come from the Mesk router, the robot or the platforms.
//
// Threads. Any thread may call the functions, except that KCB_init, KCB_final and the
// "b:corereset" message stop the running core on the caller's thread and so belong on the main
// queue, where the core's robots live. The core calls the host's callbacks without holding any
// lock of its own, so a callback may call every function here but those three: replies of a
// message reach the Mesk callback on the caller's thread before KCB_sendMesk returns; robot
// states, responses, failures, discoveries and scan time-outs arrive on the main queue.
// Robot work that a message asks for (connecting, disconnecting, shell input, destroying a
// robot) runs on the main queue in the order asked; its message answers once the work is queued.
//
// Handles are opaque and never reused: a robot handle stays valid until KCB_destroyObject of it,
// KCB_final, the next KCB_init or a "b:corereset", after which the core answers -1802 for it.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    KCB_InitSucceeded = 105,
    KCB_NotStarted = -1801,
    KCB_BadArgument = -1802,
};

// Object types of KCB_createObject and KCB_destroyObject.
enum {
    KCB_ObjectBtLeDiscovery = 1,
    KCB_ObjectToy = 2,
    KCB_ObjectClassicDiscovery = 3,
};

// The core ignores what the callbacks return. Texts and bytes are valid during the call only.
typedef int (*KCB_MeskCallback)(void* sender, const char* text);
typedef int (*KCB_ApiResponseCallback)(void* toy, uint8_t deviceId, uint8_t commandId, const uint8_t* data,
                                       uint32_t length, uint8_t sourceId);
typedef int (*KCB_CommandFailedCallback)(void* toy, uint8_t deviceId, uint8_t commandId, uint8_t responseCode,
                                         uint8_t sourceId);

// Starts a new core, stopping one that runs (with all its robots and callbacks). 105, or the
// first negative result of a start step.
int32_t KCB_init(void);
void KCB_final(void);

int32_t KCB_setMeskCallback(KCB_MeskCallback callback);
// Clears the Mesk callback, whichever is passed.
int32_t KCB_clearMeskCallback(KCB_MeskCallback callback);
// A callback added twice is called twice; removing takes out one entry.
int32_t KCB_addApiResponseCallback(KCB_ApiResponseCallback callback);
int32_t KCB_removeApiResponseCallback(KCB_ApiResponseCallback callback);
int32_t KCB_addCommandFailedCallback(KCB_CommandFailedCallback callback);
int32_t KCB_removeCommandFailedCallback(KCB_CommandFailedCallback callback);

// Routes the Mesk text with the object handle (null for the core itself) and returns the route's
// result. When it succeeds with a reply, *outReply (when given) receives a copy for the host to
// release with KCB_freeString, and *outReplyLength (when given) its length; an empty reply leaves
// *outReply as it was and stores length 0. A failure writes neither.
int32_t KCB_sendMesk(void* object, const char* text, char** outReply, uint32_t* outReplyLength);
int32_t KCB_freeString(char* text);

// Queues the command for the robot; a target other than 255 addresses one of its processors.
int32_t KCB_sendCommandToToy(void* toy, uint8_t deviceId, uint8_t commandId, const uint8_t* data, uint32_t length,
                             uint8_t targetId);

int32_t KCB_createObject(void** outHandle, int32_t objectType);
int32_t KCB_destroyObject(void* handle, int32_t objectType);

#ifdef __cplusplus
}
#endif
