/*
 * Fetches version documents and files from the content-pack service. The two lookups build on
 * getCMSProduct(), which makes the address, sends the request and checks that the reply is a JSON
 * object; CMSVersionDocument then reads the wanted part. Downloads take a finished address instead
 * and end in save(). Both paths send through sendWithOwnClient(), whose client lives for one
 * request. Failures reach the caller through the returned future, including those found before
 * anything is sent.
 */
#include "app/content/cms/CMSContentLoader.h"

#include "app/content/cms/CMSVersionDocument.h"
#include "app/content/cms/ContentPackFolder.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/platform/HttpClient.h"
#include "app/platform/StringTable.h"
#include "app/foundation/config/ConfigManager.h"

#include <QDir>
#include <QFileInfo>
#include <QPromise>
#include <QSaveFile>

#include <memory>

namespace kuldar {

namespace {

// One segment of the route: a name holding "/", "?" or ".." must not name another route.
std::optional<QString> segment(const QString& name) {
    // Percent-encoding leaves dots as they are, so "." and ".." have to be refused here; a "/"
    // needs no such check, as "a/b" becomes "a%2Fb".
    if (name.isEmpty() || name == QStringLiteral(".") || name == QStringLiteral("..")) return std::nullopt;
    return QString::fromLatin1(QUrl::toPercentEncoding(name));
}

Error loaderError(CMSContentLoader::ErrorCode code, const QString& message) {
    return Error(CMSContentLoader::errorDomain, code, message);
}

// The host is checked too, because an address can be valid and have a web scheme without naming a
// server.
bool isWebAddress(const QUrl& address) {
    const bool web = address.scheme() == QStringLiteral("https") || address.scheme() == QStringLiteral("http");
    return address.isValid() && web && !address.host().isEmpty();
}

Error notConfigured() {
    return loaderError(CMSContentLoader::NotConfigured, localized(QStringLiteral("No content-pack service is configured.")));
}

}  // namespace

CMSContentLoader& CMSContentLoader::sharedInstance() {
    static CMSContentLoader* const loader =  // lives as long as the process
        new CMSContentLoader(ConfigManager::sharedInstance(), ContentPackFolder::defaultPath());
    return *loader;
}

CMSContentLoader::CMSContentLoader(const ConfigManager& config, QString downloadFolder)
    : config_(config), downloadFolder_(std::move(downloadFolder)) {
    if (config.configModel() && !config.configModel()->kuldarCMSKey.isEmpty()) cmsKey_ = config.configModel()->kuldarCMSKey;
}

QUrl CMSContentLoader::versionDocumentAddress(const QString& product, const QString& contentPack, const QString& version) const {
    const std::optional<ConfigModel>& model = config_.configModel();
    if (!model || model->kuldarCMSURL.isEmpty()) throw notConfigured();
    // The route below starts with its own "/", so a root ending in "cms//" is cut back to "cms"
    // first.
    QString root = model->kuldarCMSURL;
    while (root.endsWith(QLatin1Char('/'))) root.chop(1);
    const std::optional<QString> productSegment = segment(product);
    const std::optional<QString> packSegment = segment(contentPack);
    const std::optional<QString> versionSegment = segment(version);
    QUrl address;
    // The three-argument arg() fills all places in one pass. Chained calls would search the
    // inserted text again and take the "%2" of an encoded "a%2Fb" for a place marker. The root is
    // joined on afterwards, so a "%" in it is not touched.
    if (productSegment && packSegment && versionSegment)
        address = QUrl(root + QStringLiteral("/api/v1/products/%1/content_packs/%2/versions/%3")
                                  .arg(*productSegment, *packSegment, *versionSegment),
                       QUrl::StrictMode);
    // Also catches a refused segment: the address is then still the empty one it started as.
    if (!isWebAddress(address)) throw loaderError(InvalidAddress, localized(QStringLiteral("The content pack's address cannot be made.")));
    // Encoded, so that a "&" or "#" in the key cannot end the parameter early.
    if (cmsKey_) address.setQuery(QStringLiteral("key=") + QString::fromLatin1(QUrl::toPercentEncoding(*cmsKey_)), QUrl::StrictMode);
    return address;
}

Error CMSContentLoader::withoutKey(const Error& error, const std::optional<QString>& key) {
    if (!key) return error;
    const QString hidden = QStringLiteral("(key)");
    QString message = error.message();
    QString reason = error.failureReason();
    // A message may quote the key as configured or as the address carries it. With the key "a+b"
    // the first pass replaces "a+b" and the second "a%2Bb".
    for (const QString& form : {*key, QString::fromLatin1(QUrl::toPercentEncoding(*key))}) {
        message.replace(form, hidden);
        reason.replace(form, hidden);
    }
    return Error(error.domain(), error.code(), message, reason, error.userInfo());
}

// The client must outlive this call, so the continuation owns its release, and the promise carries
// the outcome to the caller.
QFuture<HttpResponse> CMSContentLoader::sendWithOwnClient(const HttpRequest& request) {
    auto* client = new HttpClient();
    auto promise = std::make_shared<QPromise<HttpResponse>>();
    promise->start();
    // Taking the future rather than its value makes this run after a failure as well; otherwise
    // the client would leak and the promise would never finish.
    client->send(request).then([client, promise](QFuture<HttpResponse> sent) {
        // Deferred, since the client may still be at work further up the call stack.
        client->deleteLater();
        try {
            promise->addResult(sent.result());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        // Comes last: a result or exception added after finish() would be ignored.
        promise->finish();
    });
    return promise->future();
}

QFuture<QJsonObject> CMSContentLoader::getCMSProduct(const QString& product, const QString& contentPack, const QString& version) {
    HttpRequest request;
    try {
        // The address maker throws, but callers expect a future, so the error is turned into a
        // failed one.
        request.url = versionDocumentAddress(product, contentPack, version);
    } catch (const Error& error) {
        return Futures::failed<QJsonObject>(error);
    }
    // The error handler holds its own copy of the key, so a later setCmsKey() does not change
    // which key is taken out of this request's errors.
    return Futures::handle(
        sendWithOwnClient(request), nullptr,
        [](const HttpResponse& response) {
            const QJsonDocument document = HttpClient::json(response);
            if (!document.isObject())
                throw Error(HttpClient::errorDomain, HttpClient::CannotParseResponse,
                            localized(QStringLiteral("The server's response could not be read.")));
            return document.object();
        },
        [key = cmsKey_](const Error& error) -> QJsonObject { throw withoutKey(error, key); });
}

QFuture<std::optional<QString>> CMSContentLoader::getHostedVersionForProduct(const QString& product, const QString& contentPack) {
    const std::optional<ConfigModel>& model = config_.configModel();
    if (!model) return Futures::failed<std::optional<QString>>(notConfigured());
    // The endpoint tag stands in the version's place in the route. If the request fails, the
    // reading step is skipped and the error passes on.
    return getCMSProduct(product, contentPack, model->kuldarCMSEndpointTag).then([](const QJsonObject& document) {
        return CMSVersionDocument::hostedVersion(document);
    });
}

QFuture<CMSContentLoader::FileAddresses> CMSContentLoader::getFileURLForProduct(const QString& product, const QString& contentPack,
                                                                              const QString& version) {
    return getCMSProduct(product, contentPack, version).then([](const QJsonObject& document) {
        return CMSVersionDocument::fileAddresses(document);
    });
}

QFuture<QString> CMSContentLoader::downloadFile(const QUrl& address, const std::optional<QString>& destinationFilePath,
                                                ProgressCallback progressCallback) {
    if (!isWebAddress(address))
        return Futures::failed<QString>(loaderError(InvalidAddress, localized(QStringLiteral("The file's address cannot be fetched."))));
    HttpRequest request;
    request.url = address;
    request.timeoutWhenIdle = true;  // a large pack that keeps arriving is not cut off
    request.downloadProgress = std::move(progressCallback);
    // Captures copies and not the loader, so the continuation does not depend on the loader still
    // existing.
    return sendWithOwnClient(request).then([address, destinationFilePath, folder = downloadFolder_](const HttpResponse& response) {
        // A folder the caller chose is not created: if it is missing, the save fails with
        // CannotSave.
        if (destinationFilePath) return save(*destinationFilePath, response.body, false);
        const QString name = ContentPackFolder::suggestedFileName(response, address);
        // Must come before the name is joined to the folder, as filePath() would follow "../x" out
        // of it.
        if (!ContentPackFolder::isSafeFileName(name))
            throw loaderError(UnsafeFileName, localized(QStringLiteral("The downloaded file's name cannot be used.")));
        return save(QDir(folder).filePath(name), response.body, true);
    });
}

QString CMSContentLoader::save(const QString& path, const QByteArray& content, bool makeFolder) {
    // The result is not checked; without the folder, opening the file below fails and reports it.
    if (makeFolder) QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The order matters: commit() is reached only after a complete write, and a short write counts
    // as a failure. When this throws, the uncommitted file is discarded and the old one stays.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw loaderError(CannotSave, localized(QStringLiteral("The downloaded file could not be saved.")));
    return path;
}

}  // namespace kuldar
