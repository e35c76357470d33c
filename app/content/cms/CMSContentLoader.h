#pragma once

#include "app/platform/Error.h"

#include <QFuture>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace kuldar {

class ConfigManager;
struct HttpRequest;
struct HttpResponse;

// The client of the maker's content-pack service, which publishes versioned sets of files per
// product (the LED-matrix animation library, robot firmware): the newest hosted version of a
// pack, the file addresses of one version, and downloads.
//
// Every request goes through an HTTP client of its own (no cookies, no cache) and never carries
// the content service's token. The service's root ("kuldarCMSURL") and the endpoint tag naming
// the version document of the hosted versions ("kuldarCMSEndpointTag") are read from the active
// configuration at each request; the access key ("kuldarCMSKey") once, when the loader is made.
// The key travels in the query of the version requests only and is never logged: it is taken
// out of the texts of the errors passed on.
//
// Main thread only; answers come on the main thread.
class CMSContentLoader {
public:
    static inline const QString errorDomain = QStringLiteral("CMSContentLoader");
    enum ErrorCode {
        // No active configuration, or no content-pack service in it.
        NotConfigured = 1,
        // A product, pack or version that cannot be one segment of the route, or a download
        // address that is not http or https.
        InvalidAddress = 2,
        // The server's name for a download is no plain file name.
        UnsafeFileName = 3,
        // The downloaded file could not be written.
        CannotSave = 4,
    };
    // The file addresses of a version, under "main" and "metadata".
    using FileAddresses = QMap<QString, QUrl>;
    // Bytes received so far and the total (-1 while unknown), on the main thread.
    using ProgressCallback = std::function<void(qint64 completedBytes, qint64 totalBytes)>;

    // The one loader, over the shared configuration; made on first use.
    static CMSContentLoader& sharedInstance();

    // Takes the key from `config`'s active configuration now (an empty key counts as none).
    // Downloads without destination go to `downloadFolder`.
    explicit CMSContentLoader(const ConfigManager& config, QString downloadFolder);

    const std::optional<QString>& cmsKey() const { return cmsKey_; }
    void setCmsKey(const std::optional<QString>& key) { cmsKey_ = key; }
    const QString& downloadFolder() const { return downloadFolder_; }

    // The version document of `version` of a product's pack; fails with the HTTP client's error
    // (a reply that is not a JSON object: CannotParseResponse).
    QFuture<QJsonObject> getCMSProduct(const QString& product, const QString& contentPack, const QString& version);
    // The highest version the document of the configuration's endpoint tag lists; none when it
    // lists none.
    QFuture<std::optional<QString>> getHostedVersionForProduct(const QString& product, const QString& contentPack);
    // The file addresses of a version; empty when the document names none.
    QFuture<FileAddresses> getFileURLForProduct(const QString& product, const QString& contentPack, const QString& version);
    // Downloads `address` and answers the path of the saved file: `destinationFilePath`, or the
    // server's name for the file in the download folder. The file is written beside its
    // destination and renamed into place once whole, replacing a file of that name; a failed
    // download leaves what was there.
    QFuture<QString> downloadFile(const QUrl& address, const std::optional<QString>& destinationFilePath,
                                  ProgressCallback progressCallback = {});

private:
    // The address of a version document, with the key; throws NotConfigured or InvalidAddress.
    QUrl versionDocumentAddress(const QString& product, const QString& contentPack, const QString& version) const;
    // The error with the key taken out of its texts.
    static Error withoutKey(const Error& error, const std::optional<QString>& key);
    static QFuture<HttpResponse> sendWithOwnClient(const HttpRequest& request);
    static QString save(const QString& path, const QByteArray& content, bool makeFolder);

    const ConfigManager& config_;
    QString downloadFolder_;
    std::optional<QString> cmsKey_;
};

}  // namespace kuldar
