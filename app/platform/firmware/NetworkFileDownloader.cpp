/*
 * Fetches files over HTTP and streams each to disk, holding one Transfer per running reply in
 * transfers_. download() opens the file, starts the request and registers the transfer; arriving
 * bytes go through take(), and the reply's finished signal leads to finish(), which commits or
 * drops the file and answers. Too many bytes, a failed write and a stall share one path: mark the
 * transfer failed, then abort the reply, so a started download is answered from finish() alone.
 */
#include "app/platform/firmware/NetworkFileDownloader.h"

#include <QDebug>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QUrl>

namespace kuldar {

// One download under way: its file, growing until committed, and its stall timer.
struct NetworkFileDownloader::Transfer {
    QNetworkReply* reply = nullptr;
    std::unique_ptr<QSaveFile> file;
    Answer answer;
    qint64 received = 0;
    // Set before the reply is aborted, so that finish() refuses the file and take() ignores
    // whatever is still unread.
    bool failed = false;
    // Zero while no timer is pending.
    MainQueue::TaskId stallTimer = 0;
};

NetworkFileDownloader::NetworkFileDownloader(qint64 largestFile, std::chrono::seconds stallTime, QObject* parent)
    : QObject(parent), largestFile_(largestFile), stallTime_(stallTime) {
    manager_.setCookieJar(nullptr);
    // A redirect from http to https is followed, one from https to http ends the reply with an
    // error.
    manager_.setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

NetworkFileDownloader::~NetworkFileDownloader() {
    // Aborting finishes a reply at once: it must no longer reach this downloader.
    for (auto& [reply, transfer] : transfers_) {
        // The pending task holds a pointer to this downloader, so it must not outlive it.
        if (transfer->stallTimer) MainQueue::shared().cancel(transfer->stallTimer);
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
}

void NetworkFileDownloader::download(const std::string& address, const std::filesystem::path& destination, Answer answer) {
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    // The bytes go to a temporary file until commit(), so a file already at the destination
    // survives a failed download.
    auto file = std::make_unique<QSaveFile>(QString::fromStdString(destination.string()));
    const bool usable = url.isValid() && (url.scheme() == QStringLiteral("https") || url.scheme() == QStringLiteral("http"));
    if (!usable || !file->open(QIODevice::WriteOnly)) {
        qWarning().noquote() << "Cannot download" << url.toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery);
        MainQueue::shared().post([answer = std::move(answer)] { answer(false); });
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    QNetworkReply* reply = manager_.get(request);
    auto transfer = std::make_unique<Transfer>();
    transfer->reply = reply;
    transfer->file = std::move(file);
    transfer->answer = std::move(answer);
    // The reference stays good after the move below: the map takes over the pointer, while the
    // Transfer itself stays where it is.
    Transfer& held = *transfer;
    transfers_.emplace(reply, std::move(transfer));
    restartStallTimer(held);
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        const auto found = transfers_.find(reply);
        if (found == transfers_.end()) return;
        // The timer comes first because take() may abort, which runs finish() and destroys the
        // transfer.
        restartStallTimer(*found->second);
        take(*found->second);
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void NetworkFileDownloader::take(Transfer& transfer) {
    if (transfer.failed) return;
    const QByteArray chunk = transfer.reply->readAll();
    transfer.received += chunk.size();
    // The limit itself is allowed: with the default of 67108864 bytes, a file of that size passes,
    // and one more byte aborts before its chunk is written.
    if (transfer.received > largestFile_ || transfer.file->write(chunk) != chunk.size()) {
        // Aborting finishes the download at once; nothing of the transfer may be touched after.
        transfer.failed = true;
        transfer.reply->abort();
    }
}

void NetworkFileDownloader::finish(QNetworkReply* reply) {
    const auto found = transfers_.find(reply);
    if (found == transfers_.end()) return;
    // Taken out of the map first, so that a late signal or timer finds nothing and the answer may
    // start another download.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    transfers_.erase(found);
    reply->deleteLater();
    if (transfer->stallTimer) MainQueue::shared().cancel(transfer->stallTimer);
    // Picks up bytes left since the last readyRead. This may still mark the transfer failed, so it
    // has to come before the verdict below.
    take(*transfer);
    // A reply that never got a status gives 0 here and so counts as failed.
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const bool whole = !transfer->failed && reply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
    if (!whole || !transfer->file->commit()) {
        transfer->file->cancelWriting();
        qWarning().noquote() << "Download failed:" << reply->url().toDisplayString(QUrl::RemoveUserInfo | QUrl::RemoveQuery)
                             << "status" << status << reply->errorString();
        transfer->answer(false);
        return;
    }
    transfer->answer(true);
}

void NetworkFileDownloader::restartStallTimer(Transfer& transfer) {
    if (transfer.stallTimer) MainQueue::shared().cancel(transfer.stallTimer);
    QNetworkReply* reply = transfer.reply;
    transfer.stallTimer = MainQueue::shared().postAfter(stallTime_, [this, reply] {
        const auto found = transfers_.find(reply);
        if (found == transfers_.end()) return;
        // This task is already running, so finish() must not try to cancel it.
        found->second->stallTimer = 0;
        // Marked before the abort, which calls finish() at once and erases the found entry.
        found->second->failed = true;
        reply->abort();
    });
}

}  // namespace kuldar
