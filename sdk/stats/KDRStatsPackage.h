#pragma once

#include "sdk/commands/core/KDRToyCommandAccess.h"
#include "sdk/core/KDRToy.h"
#include "sdk/core/KDRWeakSet.h"
#include "sdk/stats/KDRStatsListenerProtocol.h"
#include "sdk/stats/KDRStatsSources.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What the version 1 and version 2 profiles share: a record of the robot's answers, the keys still
// awaited, and the hand-over of the finished profile to the listeners on the main queue. A package
// sends its profile at most once: a late or repeated answer, once everything is in, changes
// nothing, so one robot is never reported twice.
//
// Answers come on the link core's reporting thread while the queries go out on the main queue, so
// the record and the awaited keys are kept under one mutex.
class KDRStatsPackage : public std::enable_shared_from_this<KDRStatsPackage> {
public:
    virtual ~KDRStatsPackage();
    KDRStatsPackage(const KDRStatsPackage&) = delete;
    KDRStatsPackage& operator=(const KDRStatsPackage&) = delete;

    virtual void collectStats() = 0;
    void addStatsListener(const std::shared_ptr<KDRStatsListenerProtocol>& listener);
    void removeStatsListener(const std::weak_ptr<KDRStatsListenerProtocol>& listener);

    const std::weak_ptr<KDRToy>& toy() const { return toy_; }
    nlohmann::json responseData() const;
    std::vector<std::string> requiredResponses() const;

protected:
    KDRStatsPackage(const std::shared_ptr<KDRToy>& toy, KDRStatsSources sources, nlohmann::json record);

    // When the toy offers the plain form of Cmd: awaits the keys, listens to Cmd through the toy
    // and sends the query with send(command, target).
    template <class Cmd, class Self, class Send>
    void query(Self& self, std::initializer_list<const char*> keys, Send&& send)
    {
        const auto toy = toy_.lock();
        const auto command = toy ? KDRToyPlainCommandObject<Cmd>(*toy) : nullptr;
        if (!command) {
            return;
        }
        await(keys);
        const std::shared_ptr<typename Cmd::Listener> listener(self.shared_from_this(), &self);
        command->addListener(listener);
        unsubscribe_.push_back([weakCommand = std::weak_ptr<Cmd>(command), weakListener = std::weak_ptr(listener)] {
            if (const auto kept = weakCommand.lock()) {
                kept->removeListener(weakListener);
            }
        });
        KDRToyCallPlain<Cmd>(*toy, send);
    }

    // A successful answer: fills the record, settles the keys, then sends when nothing is awaited.
    void answered(std::initializer_list<const char*> keys, const std::function<void(nlohmann::json&)>& fill);

    // The time key of the record and the document that carries the record.
    virtual const char* timeKey() const = 0;
    virtual nlohmann::json document(const nlohmann::json& record) const = 0;
    // Calls the listener's operation with the serialised document.
    virtual void deliver(KDRStatsListenerProtocol& listener, const std::optional<std::vector<uint8_t>>& stats,
                         const nlohmann::json& record, const std::shared_ptr<KDRToy>& toy) const = 0;

    const KDRStatsSources& sources() const { return sources_; }

private:
    void await(std::initializer_list<const char*> keys);
    // Under the mutex: the document to send, when this answer completed the profile.
    std::optional<nlohmann::json> finishIfComplete();
    void sendStats(nlohmann::json record, nlohmann::json document);

    const std::weak_ptr<KDRToy> toy_;
    const KDRStatsSources sources_;
    mutable std::mutex mutex_;
    nlohmann::json record_;
    std::vector<std::string> requiredResponses_;
    bool sent_ = false;
    KDRWeakSet<KDRStatsListenerProtocol> listeners_;
    std::vector<std::function<void()>> unsubscribe_;
};
