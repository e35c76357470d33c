#pragma once

#include "app/platform/store/NotificationToken.h"
#include "app/platform/store/ObjectChange.h"
#include "app/platform/store/StoreChangeLog.h"
#include "app/platform/store/StoreResults.h"

#include <QList>

#include <functional>
#include <memory>

namespace kuldar {

// The object store's subscriptions: live results and observed records. Commits are delivered one
// after another, in order, also when an observer commits from its callback: that commit is
// delivered once the one under way has reached everyone.
class StoreNotifier {
public:
    using ObjectObserver = std::function<void(const ObjectChange& change)>;
    using Announce = std::function<void(const StoreChangeLog& log)>;

    NotificationToken observe(const StoreResults& results, StoreResults::Observer observer);
    NotificationToken observe(const QString& className, qint64 rowId, ObjectObserver observer);
    // After a commit: `announce` (the store's change signal) and then every subscription.
    void deliver(StoreChangeLog log, const Announce& announce);

private:
    struct ResultsSubscription {
        StoreResults results;
        StoreResults::Observer observer;
        QList<qint64> rows;
        bool started = false;
        bool active = true;
    };
    struct ObjectSubscription {
        QString className;
        qint64 rowId = 0;
        ObjectObserver observer;
        bool active = true;
    };

    void deliverOne(const StoreChangeLog& log);
    static void deliverTo(ResultsSubscription& subscription, const StoreChangeLog& log);
    static void deliverTo(ObjectSubscription& subscription, const StoreChangeLog& log);
    template <class Subscription>
    static NotificationToken tokenFor(const std::shared_ptr<Subscription>& subscription);

    QList<std::shared_ptr<ResultsSubscription>> results_;
    QList<std::shared_ptr<ObjectSubscription>> objects_;
    QList<StoreChangeLog> pending_;
    bool delivering_ = false;
};

}  // namespace kuldar
