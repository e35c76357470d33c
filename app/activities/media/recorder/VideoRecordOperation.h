#pragma once

#include "app/content/operations/ContentOperationOf.h"

#include <QString>
#include <QUrl>

namespace kuldar {

// Saves one capture to the photo library: the file at `url` is moved into the library's folder
// under a new name (copied and then removed when the folder is on another disk), on a worker
// thread. The promise is fulfilled with the library's file once it is there, or rejected with why
// not; the capture then stays where it was. The operation completes either way.
class VideoRecordOperation : public ContentOperationOf<QString> {
public:
    VideoRecordOperation(QUrl url, QString libraryFolder);
    static std::shared_ptr<VideoRecordOperation> initWithOutputURL(const QUrl& url, const QString& libraryFolder) {
        return std::make_shared<VideoRecordOperation>(url, libraryFolder);
    }

    const QUrl& url() const { return url_; }

protected:
    void run() override;

private:
    QUrl url_;
    QString libraryFolder_;
};

}  // namespace kuldar
