#pragma once

#include "app/program/editor/CameraPermissions.h"

namespace kuldar {

// The computer's answer: a camera and a microphone must be there (Linux asks no application for
// leave to use them; without a device there is nothing to allow), and the photo library is
// always granted (the recorder keeps its films in a folder). The settings are the desktop's
// camera settings, when the desktop has that panel.
class DeviceCameraPermissions : public CameraPermissions {
public:
    void hasCameraPermissions(Completion completion) override;
    bool openApplicationSettings() override;
};

}  // namespace kuldar
