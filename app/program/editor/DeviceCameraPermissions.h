#pragma once

#include "app/program/editor/CameraPermissions.h"
#include "app/program/editor/CapturePermissionChain.h"

namespace kuldar {

// The computer's answer. Linux asks no application for leave to use the camera or the
// microphone, so both are authorised (the recorder itself says when there is no camera); the
// photo library is its folder: authorised when it is there to be written, undetermined while it
// does not exist (asking makes it), denied otherwise. The settings are the desktop's camera
// settings, when the desktop has that panel.
class DeviceCameraPermissions : public CameraPermissions, public CaptureAuthorization {
public:
    void hasCameraPermissions(Completion completion) override;
    bool openApplicationSettings() override;

    CaptureAuthorizationStatus status(CaptureKind kind) override;
    void requestAccess(CaptureKind kind, std::function<void()> answered) override;

private:
    bool askedForPhotos_ = false;
};

}  // namespace kuldar
