#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

#include <algorithm>
#include <functional>

namespace kuldar {

class ImageManager;

// Loads pictures ahead of their showing (the thumbnails of a list page), a few at a time,
// into the image manager's caches. A new list replaces whatever of the last one was still
// waiting. Main thread.
class ImagePrefetcher : public QObject {
    Q_OBJECT
public:
    // How many addresses finished (loaded or already kept) and how many failed.
    using Completion = std::function<void(int finishedCount, int skippedCount)>;
    static constexpr int defaultMaxConcurrentPrefetchCount = 3;

    // Over the shared image manager; lives as long as the process.
    static ImagePrefetcher& sharedImagePrefetcher();

    explicit ImagePrefetcher(ImageManager& manager, QObject* parent = nullptr);

    int maxConcurrentPrefetchCount() const { return maxConcurrent_; }
    void setMaxConcurrentPrefetchCount(int count) { maxConcurrent_ = std::max(1, count); }

    // The completion runs once every address of this list has been tried; not when a later list
    // replaces it.
    void prefetchURLs(const QList<QUrl>& urls, Completion completion = {});
    void cancelPrefetching();
    // Addresses of the current list not started yet, and those under way.
    int waitingCount() const { return int(waiting_.size()); }
    int runningCount() const { return running_; }

private:
    void startDue();
    void finishedOne(unsigned generation, bool loaded);

    ImageManager& manager_;
    int maxConcurrent_ = defaultMaxConcurrentPrefetchCount;
    QList<QUrl> waiting_;
    int running_ = 0;
    int finished_ = 0;
    int skipped_ = 0;
    int total_ = 0;
    unsigned generation_ = 0;
    Completion completion_;
};

}  // namespace kuldar
