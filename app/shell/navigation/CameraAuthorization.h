#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace kuldar {

// Whether the application may use the camera for video, as the QR-code reader needs it. Linux
// has no camera permission model: the application's own (DesktopCameraAuthorization, installed
// unless a test installs another) counts access as granted, and the reader itself reports a
// missing camera. The denied branch is the platform's, tested with a fake.
class CameraAuthorization {
public:
    enum class Status { NotDetermined, Restricted, Denied, Authorized };
    // May be called on any thread.
    using Answer = std::function<void(bool granted)>;

    virtual ~CameraAuthorization() = default;

    static CameraAuthorization& shared();
    // Not owned; null puts the desktop's back.
    static void install(CameraAuthorization* authorization);

    virtual Status authorizationStatusForVideo() const = 0;
    virtual void requestAccessForVideo(Answer answer) = 0;
    // Why the application wants the camera, as the platform's permission screens show it.
    virtual std::optional<QString> cameraUsageDescription() const = 0;
    // Where the user changes the application's permissions; invalid when there is no such page.
    virtual QUrl openSettingsUrl() const = 0;
};

class DesktopCameraAuthorization : public CameraAuthorization {
public:
    Status authorizationStatusForVideo() const override { return Status::Authorized; }
    void requestAccessForVideo(Answer answer) override {
        if (answer) answer(true);
    }
    std::optional<QString> cameraUsageDescription() const override { return std::nullopt; }
    QUrl openSettingsUrl() const override { return {}; }
};

}  // namespace kuldar
