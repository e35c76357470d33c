/*
 * Passes each commit's change log to the subscribers of query results and of single records. The
 * lists own the subscriptions, while tokens and queued first calls hold weak pointers. Ending a
 * subscription just clears its `active` flag; the entry leaves its list when the next log is
 * delivered. A results subscription remembers the row numbers it last reported, and each later
 * change is worked out against them.
 */
#include "app/platform/store/StoreNotifier.h"

#include "link/platform/MainQueue.h"

#include <algorithm>

namespace kuldar {

template <class Subscription>
NotificationToken StoreNotifier::tokenFor(const std::shared_ptr<Subscription>& subscription) {
    // Captures the subscription weakly and not the notifier, so the token's function does nothing
    // once the subscription is gone.
    return NotificationToken([weak = std::weak_ptr<Subscription>(subscription)] {
        if (const auto alive = weak.lock()) alive->active = false;
    });
}

NotificationToken StoreNotifier::observe(const StoreResults& results, StoreResults::Observer observer) {
    auto subscription = std::make_shared<ResultsSubscription>();
    subscription->results = results;
    subscription->observer = std::move(observer);
    results_.append(subscription);
    // The first call comes from the main queue, after observe() has returned its token. The row
    // list is read then, so commits made in between are already in it; until `started` is set,
    // deliverOne() passes this subscription over.
    MainQueue::shared().post([weak = std::weak_ptr<ResultsSubscription>(subscription)] {
        const auto alive = weak.lock();
        if (!alive || !alive->active) return;
        alive->rows = alive->results.rowIds();
        alive->started = true;
        alive->observer(alive->results, std::nullopt);
    });
    return tokenFor(subscription);
}

NotificationToken StoreNotifier::observe(const QString& className, qint64 rowId, ObjectObserver observer) {
    auto subscription = std::make_shared<ObjectSubscription>();
    subscription->className = className;
    subscription->rowId = rowId;
    subscription->observer = std::move(observer);
    objects_.append(subscription);
    return tokenFor(subscription);
}

void StoreNotifier::deliver(StoreChangeLog log, const Announce& announce) {
    pending_.append(std::move(log));
    // A commit made from a callback lands here while the outer call is still looping: it only
    // queues its log, and the outer loop takes it up next.
    if (delivering_) return;
    delivering_ = true;
    while (!pending_.isEmpty()) {
        const StoreChangeLog next = pending_.takeFirst();
        try {
            announce(next);
            deliverOne(next);
        } catch (...) {
            // Drops the logs still queued and clears the flag before rethrowing; with the flag
            // left set, later commits would be queued and not delivered.
            pending_.clear();
            delivering_ = false;
            throw;
        }
    }
    delivering_ = false;
}

void StoreNotifier::deliverOne(const StoreChangeLog& log) {
    results_.removeIf([](const auto& subscription) { return !subscription->active; });
    objects_.removeIf([](const auto& subscription) { return !subscription->active; });
    // Copies: a callback may subscribe or end subscriptions.
    const auto results = results_;
    // `active` is checked again for each entry, since an earlier callback in this round may have
    // ended a later subscription.
    for (const auto& subscription : results)
        if (subscription->active && subscription->started) deliverTo(*subscription, log);
    const auto objects = objects_;
    for (const auto& subscription : objects)
        if (subscription->active) deliverTo(*subscription, log);
}

void StoreNotifier::deliverTo(ResultsSubscription& subscription, const StoreChangeLog& log) {
    if (!log.touches(subscription.results.className())) return;
    QSet<qint64> modified;
    const StoreChangeLog::ClassRows rows = log.rows(subscription.results.className());
    // Only modified rows are collected: inserts and deletes show in the comparison of the old and
    // new row lists.
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
        if (row->state == StoreChangeLog::State::Modified) modified.insert(row.key());
    const QList<qint64> now = subscription.results.rowIds();
    const CollectionChange change = CollectionChange::between(subscription.rows, now, modified);
    // Stored before the observer runs, and even when the change is empty, so the next comparison
    // starts from the current rows.
    subscription.rows = now;
    if (!change.isEmpty()) subscription.observer(subscription.results, change);
}

void StoreNotifier::deliverTo(ObjectSubscription& subscription, const StoreChangeLog& log) {
    if (!log.touches(subscription.className)) return;
    const StoreChangeLog::ClassRows rows = log.rows(subscription.className);
    const auto row = rows.constFind(subscription.rowId);
    if (row == rows.cend() || row->state == StoreChangeLog::State::Inserted) return;
    ObjectChange change;
    change.deleted = row->state == StoreChangeLog::State::Deleted;
    // A deletion is the last thing this subscription reports; it is ended before the observer is
    // called.
    if (change.deleted) subscription.active = false;
    change.properties = QStringList(row->properties.cbegin(), row->properties.cend());
    // The set has no fixed order, so the names are sorted. A deleted row's entry carries none.
    std::sort(change.properties.begin(), change.properties.end());
    subscription.observer(change);
}

}  // namespace kuldar
