/*
 * Collects a robot's answers in one JSON record and turns the answer that settles the last awaited
 * key into a profile for the listeners. The query step in the header calls await() for its keys,
 * and the subclass callbacks settle them through answered(). That method fills the record and runs
 * finishIfComplete() under the mutex, then calls sendStats() after releasing it. Delivery happens
 * later, in a separate main queue task for each listener.
 */
#include "sdk/stats/KDRStatsPackage.h"

#include "link/platform/MainQueue.h"
#include "sdk/core/KDRUtilities.h"

#include <algorithm>
#include <utility>

KDRStatsPackage::KDRStatsPackage(const std::shared_ptr<KDRToy>& toy, KDRStatsSources sources, nlohmann::json record)
    : toy_(toy), sources_(std::move(sources)), record_(std::move(record))
{
}

KDRStatsPackage::~KDRStatsPackage()
{
    // Holds one entry for each query that found its command object; an entry does nothing when
    // that command has already gone.
    for (const auto& unsubscribe : unsubscribe_) {
        unsubscribe();
    }
}

void KDRStatsPackage::addStatsListener(const std::shared_ptr<KDRStatsListenerProtocol>& listener)
{
    listeners_.add(listener);
}

void KDRStatsPackage::removeStatsListener(const std::weak_ptr<KDRStatsListenerProtocol>& listener)
{
    listeners_.remove(listener);
}

nlohmann::json KDRStatsPackage::responseData() const
{
    std::lock_guard lock(mutex_);
    return record_;
}

std::vector<std::string> KDRStatsPackage::requiredResponses() const
{
    std::lock_guard lock(mutex_);
    return requiredResponses_;
}

void KDRStatsPackage::await(std::initializer_list<const char*> keys)
{
    std::lock_guard lock(mutex_);
    requiredResponses_.insert(requiredResponses_.end(), keys.begin(), keys.end());
}

void KDRStatsPackage::answered(std::initializer_list<const char*> keys, const std::function<void(nlohmann::json&)>& fill)
{
    std::optional<nlohmann::json> document;
    nlohmann::json record;
    {
        std::lock_guard lock(mutex_);
        for (const char* key : keys) {
            // Erases every copy of the key, so one answer settles a key that two queries await.
            std::erase(requiredResponses_, key);
        }
        // Both fill and document() run while the mutex is held, and it is not recursive, so
        // neither may call responseData() or requiredResponses().
        fill(record_);
        document = finishIfComplete();
        // Copied after finishIfComplete(), so that a finished record carries its timestamp.
        record = record_;
    }
    if (document) {
        sendStats(std::move(record), std::move(*document));
    }
}

std::optional<nlohmann::json> KDRStatsPackage::finishIfComplete()
{
    if (!requiredResponses_.empty() || sent_) {
        return std::nullopt;
    }
    sent_ = true;
    // Must come before document(), which copies the record as it stands.
    record_[timeKey()] = KDRStatsSources::timestamp(sources_.clock());
    return document(record_);
}

void KDRStatsPackage::sendStats(nlohmann::json record, nlohmann::json document)
{
    // If the robot has gone, this is null and the listeners are handed that null.
    const auto toy = toy_.lock();
    listeners_.forEach([&](const std::shared_ptr<KDRStatsListenerProtocol>& listener) {
        // The task keeps the package alive until delivery but holds the listener weakly, so a
        // listener that has gone by then is skipped.
        kuldar::MainQueue::shared().post(
            [weakListener = std::weak_ptr(listener), package = shared_from_this(), record, document, toy] {
                if (const auto kept = weakListener.lock()) {
                    package->deliver(*kept, KDRUtilities::serializeToJson(document), record, toy);
                }
            });
    });
}
