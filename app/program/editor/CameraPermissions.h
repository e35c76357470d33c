#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace kuldar {

// Whether the camera recorder may film: the camera, then the microphone, then the photo library.
// The completion hears no text when all may be used, else the text of the first missing one
// ("This app does not have access to your camera."); it may run on any thread, at once or later.
// The application's is DeviceCameraPermissions; tests give their own.
class CameraPermissions {
public:
    using Completion = std::function<void(const std::optional<QString>& missing)>;

    virtual ~CameraPermissions() = default;
    virtual void hasCameraPermissions(Completion completion) = 0;
    // Opens the system's settings where the user grants them; false when there is none to open.
    virtual bool openApplicationSettings() = 0;
};

}  // namespace kuldar
