/*
 * Moves one capture into the library folder on a pool thread and brings the outcome back to the
 * main queue. There the promise is settled first and the operation completed after it.
 */
#include "app/activities/media/recorder/VideoRecordOperation.h"

#include "app/activities/media/recorder/RecordingFiles.h"
#include "app/platform/StringTable.h"
#include "link/platform/MainQueue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThreadPool>

namespace kuldar {

namespace {

const QString errorDomain = QStringLiteral("PHPhotosErrorDomain");

// The library's file, or why the capture could not go there. Worker thread.
std::variant<QString, Error> moveIntoLibrary(const QString& capture, const QString& libraryFolder) {
    // Checked before the move, so that a missing or read-only folder is reported as lacking access
    // and not as a failed rename.
    if (!QFileInfo(libraryFolder).isDir() || !QFileInfo(libraryFolder).isWritable())
        return Error(errorDomain, 3311, localized(QStringLiteral("This app does not have access to your photos.")));
    const QString target = RecordingFiles::libraryPathFor(libraryFolder, QFileInfo(capture).suffix());
    QFile file(capture);
    // QFile::rename never overwrites: if the target has appeared meanwhile, it fails and the
    // capture stays.
    if (!file.rename(target)) return Error(errorDomain, 3300, file.errorString());
    return target;
}

}  // namespace

VideoRecordOperation::VideoRecordOperation(QUrl url, QString libraryFolder) : url_(std::move(url)), libraryFolder_(std::move(libraryFolder)) {}

void VideoRecordOperation::run() {
    // Keeps the operation alive until the main queue has settled it. It must therefore be owned by
    // a shared_ptr, as initWithOutputURL arranges.
    const auto self = std::static_pointer_cast<VideoRecordOperation>(shared_from_this());
    QThreadPool::globalInstance()->start([self, capture = url_.toLocalFile(), folder = libraryFolder_] {
        std::variant<QString, Error> saved = moveIntoLibrary(capture, folder);
        if (!MainQueue::isInstalled()) return;
        MainQueue::shared().post([self, saved = std::move(saved)] {
            if (const QString* path = std::get_if<QString>(&saved)) self->resolve(*path);
            else self->reject(std::get<Error>(saved));
            self->complete();
        });
    });
}

}  // namespace kuldar
