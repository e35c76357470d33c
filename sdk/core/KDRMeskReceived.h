#pragma once

class KDRMesk;

// A listener of the Mesk messages that the link core (or the firmware engine) sends to the toy
// layer. Messages arrive on the main queue.
class KDRMeskReceived {
public:
    virtual ~KDRMeskReceived() = default;

    // The core bridge calls only this one, with the native object that sent the message.
    virtual void meskReceived(const KDRMesk& mesk, void* toy) = 0;
    // For messages without a sender object; the core bridge never calls it.
    virtual void meskReceived(const KDRMesk& /*mesk*/) {}
};
