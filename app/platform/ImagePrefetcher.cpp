/*
 * Works through a list of addresses with a sliding window of loads: startDue fills the free slots,
 * and the end of each load comes back through finishedOne, which counts it and refills. With five
 * addresses and a limit of three, three start at once and the others follow as slots free up.
 */
#include "app/platform/ImagePrefetcher.h"

#include "app/platform/Error.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/ImageManager.h"

#include <utility>

namespace kuldar {

ImagePrefetcher& ImagePrefetcher::sharedImagePrefetcher() {
    static ImagePrefetcher* const prefetcher = new ImagePrefetcher(ImageManager::sharedManager());  // lives as long as the process
    return *prefetcher;
}

ImagePrefetcher::ImagePrefetcher(ImageManager& manager, QObject* parent) : QObject(parent), manager_(manager) {}

void ImagePrefetcher::prefetchURLs(const QList<QUrl>& urls, Completion completion) {
    cancelPrefetching();
    waiting_ = urls;
    total_ = int(urls.size());
    completion_ = std::move(completion);
    // With no load to report back, finishedOne would never run, so an empty list is completed
    // here.
    if (urls.isEmpty()) {
        if (const Completion done = std::exchange(completion_, {})) done(0, 0);
        return;
    }
    startDue();
}

// Loads already under way run on (their pictures are kept all the same); only their count goes
// to no list.
void ImagePrefetcher::cancelPrefetching() {
    ++generation_;
    waiting_.clear();
    running_ = 0;
    finished_ = 0;
    skipped_ = 0;
    total_ = 0;
    completion_ = {};
}

void ImagePrefetcher::startDue() {
    while (running_ < maxConcurrent_ && !waiting_.isEmpty()) {
        const QUrl url = waiting_.takeFirst();
        ++running_;
        // Captured by value, so a load from a replaced list carries an old number and finishedOne
        // drops it before it touches the new counts.
        const unsigned generation = generation_;
        Futures::handle(
            manager_.loadImageWithURL(url), this, [this, generation](const QImage&) { finishedOne(generation, true); },
            [this, generation](const Error&) { finishedOne(generation, false); }, [this, generation] { finishedOne(generation, false); });
    }
}

void ImagePrefetcher::finishedOne(unsigned generation, bool loaded) {
    if (generation != generation_) return;
    --running_;
    ++(loaded ? finished_ : skipped_);
    if (finished_ + skipped_ == total_) {
        // Copied, and the completion taken out, before the call: it may start another list, which
        // resets these members.
        const int finished = finished_;
        const int skipped = skipped_;
        if (const Completion done = std::exchange(completion_, {})) done(finished, skipped);
        return;
    }
    startDue();
}

}  // namespace kuldar
