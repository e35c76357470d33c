#pragma once

#include "app/program/editor/CameraPermissions.h"

#include <QList>

namespace kuldar {

enum class CaptureKind { Camera, Microphone, Photos };
enum class CaptureAuthorizationStatus { NotDetermined, Restricted, Denied, Authorized };

// The system's answer for each kind of capture, and its question to the user.
class CaptureAuthorization {
public:
    virtual ~CaptureAuthorization() = default;
    virtual CaptureAuthorizationStatus status(CaptureKind kind) = 0;
    // Asks for the kind; `answered` runs once the user (or the system) has answered, on any
    // thread, whatever the answer.
    virtual void requestAccess(CaptureKind kind, std::function<void()> answered) = 0;
};

// The recorder's permission checks: each kind in turn; an authorised kind goes on to the next, an
// undetermined one is asked and then looked at again, any other status ends the chain with the
// kind's text. The completion hears none once every kind is authorised. The authorization must
// outlive the chain's questions.
class CapturePermissionChain {
public:
    using Completion = CameraPermissions::Completion;

    // Camera, then microphone, then photo library.
    static void hasCameraPermissions(CaptureAuthorization& authorization, Completion completion);
    // Microphone, then photo library.
    static void hasAudioPermissions(CaptureAuthorization& authorization, Completion completion);
    static void hasPhotoPermissions(CaptureAuthorization& authorization, Completion completion);
    // "This app does not have access to your camera." and the like.
    static QString refusalText(CaptureKind kind);

private:
    static void check(CaptureAuthorization& authorization, QList<CaptureKind> kinds, Completion completion);
};

}  // namespace kuldar
