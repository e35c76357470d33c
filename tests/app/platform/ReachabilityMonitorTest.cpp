/*
 * Checks that a monitor passes each reported status to the one handler set at that moment and
 * remembers the latest status. Reports are made by hand through report(), so no network is
 * involved. The test goes on to the reachable states, a handler that replaces itself, and the
 * shared instance.
 */
#include "app/platform/ReachabilityMonitor.h"

#include <gtest/gtest.h>

using namespace kuldar;

TEST(ReachabilityMonitor, EveryReportReachesTheOneHandlerALaterHandlerReplacing) {
    using Status = ReachabilityMonitor::Status;
    ReachabilityMonitor monitor;
    QList<Status> first;
    QList<Status> second;
    monitor.setReachabilityStatusChangeBlock([&](Status status) { first << status; });
    monitor.report(Status::ReachableViaWWAN);
    monitor.report(Status::ReachableViaWiFi);
    // The same status again is still passed on; repeats are not merged, so the first list holds
    // WiFi twice.
    monitor.report(Status::ReachableViaWiFi);
    monitor.setReachabilityStatusChangeBlock([&](Status status) { second << status; });
    // Goes to the second handler alone, since setting a handler replaces the former one and does
    // not add to it.
    monitor.report(Status::NotReachable);
    EXPECT_EQ(first, QList<Status>({Status::ReachableViaWWAN, Status::ReachableViaWiFi, Status::ReachableViaWiFi}));
    EXPECT_EQ(second, QList<Status>{Status::NotReachable});
    EXPECT_EQ(monitor.networkReachabilityStatus(), Status::NotReachable);

    for (const auto& [status, reachable] : QList<std::pair<Status, bool>>{
             {Status::Unknown, false}, {Status::NotReachable, false}, {Status::ReachableViaWWAN, true}, {Status::ReachableViaWiFi, true}})
        EXPECT_EQ(ReachabilityMonitor::isReachable(status), reachable);

    // A handler may replace itself while it runs.
    monitor.setReachabilityStatusChangeBlock([&](Status) { monitor.setReachabilityStatusChangeBlock({}); });
    // The handler is swapped for an empty one during its own call, so report() must not depend on
    // the stored handler staying unchanged until the call returns.
    monitor.report(Status::ReachableViaWiFi);
    EXPECT_FALSE(monitor.hasReachabilityStatusChangeBlock());
    EXPECT_EQ(&ReachabilityMonitor::sharedManager(), &ReachabilityMonitor::sharedManager());
}
