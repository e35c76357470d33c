#pragma once

#include "firmware/app/FileDownloader.h"
#include "link/platform/MainQueue.h"

#include <QNetworkAccessManager>
#include <QObject>

#include <chrono>
#include <map>
#include <memory>

class QNetworkReply;

namespace kuldar {

// The firmware check's downloader, over QNetworkAccessManager on the main thread. The body is
// written to the destination as it arrives and the file appears there only once whole; a failed
// download leaves nothing behind. Only http and https addresses are fetched, redirects only to
// addresses at least as safe; no cookies, no cache. A download fails on an error status, when it
// would grow beyond the largest file, and when no byte arrives for the stall time (on the main
// queue, so tests run it on virtual time). Destroying the downloader abandons its downloads
// without answering.
class NetworkFileDownloader : public QObject, public firmware::FileDownloader {
public:
    static constexpr qint64 defaultLargestFile = 64 * 1024 * 1024;
    static constexpr std::chrono::seconds defaultStallTime{60};

    explicit NetworkFileDownloader(qint64 largestFile = defaultLargestFile, std::chrono::seconds stallTime = defaultStallTime,
                                   QObject* parent = nullptr);
    ~NetworkFileDownloader() override;

    void download(const std::string& address, const std::filesystem::path& destination, Answer answer) override;

private:
    struct Transfer;

    // Writes what has arrived; too much, or a failed write, aborts the download.
    void take(Transfer& transfer);
    void finish(QNetworkReply* reply);
    void restartStallTimer(Transfer& transfer);

    QNetworkAccessManager manager_;
    qint64 largestFile_;
    std::chrono::seconds stallTime_;
    std::map<QNetworkReply*, std::unique_ptr<Transfer>> transfers_;
};

}  // namespace kuldar
