// A step's other files, downloaded on demand into a folder of the step's own.
#include "app/content/records/StepModel.h"

#include "app/platform/Error.h"
#include "app/platform/Futures.h"
#include "app/platform/HttpClient.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

namespace kuldar {

namespace {

// Empty until setFilesRoot() is called, which stepsFolder() takes as the sign to use the
// application's data folder.
QString& filesRoot() {
    static QString root;
    return root;
}

// Worked out anew on each call, so a changed root counts from the next call on; files under the
// former root are not moved.
QString stepsFolder() {
    const QString root = filesRoot().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) : filesRoot();
    return QDir(root).filePath(QStringLiteral("steps"));
}

// Gives 64 characters from 0-9 and a-f, which can stand in a file or folder name as they are.
QString digest(const QString& text) {
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// The service names the folder; "", ".." or a "/" in it must not lead anywhere else.
QString folderName(const std::optional<QString>& identifier) {
    // "step-12" is used as it stands, while "a/b" becomes its digest. A missing identifier counts
    // as an empty name, so steps without one share a folder.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    const QString name = identifier.value_or(QString());
    return plain.match(name).hasMatch() ? name : digest(name);
}

// Two files of one step with the same last name must not share a local file.
QString localName(const QUrl& url) {
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9._-]"));
    QString name = url.fileName();
    name.replace(unsafe, QStringLiteral("_"));
    if (name.startsWith(QLatin1Char('.'))) name.prepend(QLatin1Char('_'));
    // The digest is taken from the whole address, query included, and tells apart files whose last
    // names agree. "My file.pdf" becomes 16 hex digits, "-" and "My_file.pdf"; the result has at
    // most 117 characters.
    return digest(url.toString(QUrl::FullyEncoded)).left(16) + QLatin1Char('-') + name.left(100);
}

bool isInside(const QString& path, const QString& folder) {
    const QString inside = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    const QString root = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // The added "/" keeps a sibling such as "steps-old" from counting as inside "steps", and the
    // folder itself does not count either.
    return inside.startsWith(root + QLatin1Char('/'));
}

HttpClient& downloads() {
    static HttpClient* const client = new HttpClient;  // lives as long as the process
    return *client;
}

}  // namespace

void StepModel::setFilesRoot(const QString& folder) { filesRoot() = folder; }

QString StepModel::stepFilePath() const {
    const QString path = QDir(stepsFolder()).filePath(folderName(identifier()));
    QDir().mkpath(path);
    return path;
}

QFuture<QUrl> StepModel::fileUrlForOtherFile(const QString& urlText, Progress progress) const {
    const QUrl url(urlText, QUrl::StrictMode);
    // A relative address has no scheme and is refused here too. The failure comes through the
    // future, so callers need only one error path.
    if (!url.isValid() || (url.scheme() != QStringLiteral("https") && url.scheme() != QStringLiteral("http")))
        return Futures::failed<QUrl>(Error(HttpClient::errorDomain, HttpClient::Unknown, QStringLiteral("This file cannot be downloaded.")));
    const QString local = QDir(stepFilePath()).filePath(localName(url));
    // A file already here is answered without a request, and progress is then not called.
    if (QFileInfo::exists(local)) return Futures::ready(QUrl::fromLocalFile(local));
    HttpRequest request;
    request.url = url;
    if (progress)
        request.downloadProgress = [progress](qint64 done, qint64 total) {
            // Without a known total there is no fraction to report; 50 of 200 bytes gives 0.25.
            if (total > 0) progress(double(done) / double(total));
        };
    // Kept for the continuation, which makes the folder again in case cleanupFiles() removed it
    // during the download. Paths are captured rather than the step, so the step need not outlive
    // the request.
    const QString folder = stepFilePath();
    return downloads().send(request).then([local, folder](const HttpResponse& response) {
        if (response.status < 200 || response.status >= 300)
            throw Error(HttpClient::statusDomain, response.status, QStringLiteral("The file could not be downloaded."));
        // Written aside and renamed only when whole, so a broken download is never taken for the file.
        QDir().mkpath(folder);
        QSaveFile file(local);
        // The tests stop at the first failure, so a short write is not committed and QSaveFile
        // drops its temporary file.
        if (!file.open(QIODevice::WriteOnly) || file.write(response.body) != response.body.size() || !file.commit())
            throw Error(HttpClient::errorDomain, HttpClient::Unknown, file.errorString());
        return QUrl::fromLocalFile(local);
    });
}

void StepModel::cleanupFiles() const {
    // Built here rather than by stepFilePath(), which would create the folder just to delete it.
    const QString folder = QDir(stepsFolder()).filePath(folderName(identifier()));
    if (!isInside(folder, stepsFolder())) return;
    QDir(folder).removeRecursively();
}

}  // namespace kuldar
