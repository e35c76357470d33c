/*
 * Turns each lookup of the firmware check into a loader future and passes its result through
 * relay, which converts it to standard library types and posts the answer to the main queue.
 * Errors of type Error and cancelled lookups become an empty optional, so the check sees one kind
 * of "no answer". The client's alive_ token is held only weakly by pending lookups and decides at
 * delivery whether the answer is still wanted.
 */
#include "app/content/cms/FirmwareContentPackClient.h"

#include "app/content/cms/CMSContentLoader.h"
#include "app/content/cms/CMSVersionDocument.h"
#include "link/platform/MainQueue.h"

#include <QDebug>

namespace kuldar {

namespace {

// Hands the loader's answer, converted, to the firmware check on a main-queue task of its own,
// unless the client has gone meanwhile; a failure or a cancelled lookup answers none.
template <class T, class Answer, class Convert>
void relay(QFuture<T> lookup, std::weak_ptr<int> alive, Answer answer, Convert convert, QString what) {
    // The continuation takes the future itself, not its value, because Qt skips a value
    // continuation when the lookup fails or is cancelled, and then no answer would be posted.
    lookup.then([alive = std::move(alive), answer = std::move(answer), convert = std::move(convert),
                 what = std::move(what)](QFuture<T> done) {
        // Both converters return an optional, so this starts out as the "none" answer and stays so
        // unless a result arrives.
        decltype(convert(std::declval<T>())) converted{};
        try {
            done.waitForFinished();  // rethrows the lookup's error
            // A cancelled future may hold no result, and result() must not be called on it then.
            if (!done.isCanceled()) converted = convert(done.result());
        } catch (const Error& error) {
            qInfo().noquote() << "Content pack" << what << "failed:" << error.domain() << error.code() << error.message();
        }
        MainQueue::shared().post([alive, answer, converted] {
            // Tested inside the task and not before posting, since the client can be destroyed
            // while the task waits in the queue.
            if (!alive.expired()) answer(converted);
        });
    });
}

QString named(const char* lookup, const std::string& product, const std::string& contentPack) {
    return QStringLiteral("%1 of %2/%3").arg(QLatin1String(lookup), QString::fromStdString(product), QString::fromStdString(contentPack));
}

}  // namespace

void FirmwareContentPackClient::getHostedVersion(const std::string& product, const std::string& contentPack, VersionAnswer answer) {
    relay(loader_.getHostedVersionForProduct(QString::fromStdString(product), QString::fromStdString(contentPack)), alive_,
          std::move(answer),
          [](const std::optional<QString>& version) {
              return version ? std::optional(version->toStdString()) : std::optional<std::string>();
          },
          named("version lookup", product, contentPack));
}

void FirmwareContentPackClient::getFileUrl(const std::string& product, const std::string& contentPack, const std::string& version,
                                           FileAddressesAnswer answer) {
    relay(loader_.getCMSProduct(QString::fromStdString(product), QString::fromStdString(contentPack), QString::fromStdString(version)),
          alive_, std::move(answer),
          [](const QJsonObject& document) {
              FileAddresses addresses;
              const QMap<QString, QUrl> found = CMSVersionDocument::fileAddresses(document);
              for (auto entry = found.cbegin(); entry != found.cend(); ++entry)
                  addresses.emplace(entry.key().toStdString(), entry.value().toString(QUrl::FullyEncoded).toStdString());
              const QMap<QString, QString> digests = CMSVersionDocument::fileDigests(document);
              // The suffix keeps a digest apart from its address in the one map: the file under
              // "main" has its digest under "main" followed by digestSuffix.
              for (auto entry = digests.cbegin(); entry != digests.cend(); ++entry)
                  addresses.emplace(entry.key().toStdString() + digestSuffix, entry.value().toStdString());
              // A document that arrived but lists no usable asset answers an empty map, which
              // differs from the none of a failed lookup.
              return std::optional(addresses);
          },
          named("file lookup", product, contentPack));
}

}  // namespace kuldar
