#include "app/program/editor/DeviceCameraPermissions.h"

#include "app/platform/StringTable.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>
#include <QProcess>
#include <QStandardPaths>

namespace kuldar {

void DeviceCameraPermissions::hasCameraPermissions(Completion completion) {
    if (QMediaDevices::videoInputs().isEmpty())
        return completion(localized(QStringLiteral("This app does not have access to your camera.")));
    if (QMediaDevices::audioInputs().isEmpty())
        return completion(localized(QStringLiteral("This app does not have access to your microphone.")));
    completion(std::nullopt);
}

bool DeviceCameraPermissions::openApplicationSettings() {
    const QString settings = QStandardPaths::findExecutable(QStringLiteral("gnome-control-center"));
    return !settings.isEmpty() && QProcess::startDetached(settings, {QStringLiteral("camera")});
}

}  // namespace kuldar
