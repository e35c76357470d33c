/*
 * Answers what the permission chain asks about camera, microphone and photos, where only photos
 * depend on the machine, through the photo library's folder. requestAccess makes the folder and
 * sets the flag, and a status read after it tells from both whether the asking worked.
 */
#include "app/program/editor/DeviceCameraPermissions.h"

#include "app/platform/PhotoLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace kuldar {

void DeviceCameraPermissions::hasCameraPermissions(Completion completion) {
    // A new check may ask again, even when the last one could not make the folder.
    askedForPhotos_ = false;
    CapturePermissionChain::hasCameraPermissions(*this, std::move(completion));
}

bool DeviceCameraPermissions::openApplicationSettings() {
    const QString settings = QStandardPaths::findExecutable(QStringLiteral("gnome-control-center"));
    return !settings.isEmpty() && QProcess::startDetached(settings, {QStringLiteral("camera")});
}

CaptureAuthorizationStatus DeviceCameraPermissions::status(CaptureKind kind) {
    if (kind != CaptureKind::Photos) return CaptureAuthorizationStatus::Authorized;
    const QFileInfo folder(PhotoLibrary::shared().folder());
    // A folder that could not be made when asked is denied on the second look, not asked again.
    if (!folder.exists()) return askedForPhotos_ ? CaptureAuthorizationStatus::Denied : CaptureAuthorizationStatus::NotDetermined;
    return folder.isDir() && folder.isWritable() ? CaptureAuthorizationStatus::Authorized : CaptureAuthorizationStatus::Denied;
}

void DeviceCameraPermissions::requestAccess(CaptureKind kind, std::function<void()> answered) {
    if (kind == CaptureKind::Photos) {
        askedForPhotos_ = true;
        QDir().mkpath(PhotoLibrary::shared().folder());
    }
    // The result of mkpath is not passed on; the next status looks at the folder itself.
    answered();
}

}  // namespace kuldar
