#include "app/platform/ReachabilityMonitor.h"

#include "app/platform/Reachability.h"

#include <QNetworkInformation>

namespace kuldar {

namespace {

// A desktop's links (wired, Wi-Fi) are not metered: only a cellular one counts as the wide-area
// network.
ReachabilityMonitor::Status statusOf(const QNetworkInformation& information) {
    switch (information.reachability()) {
    case QNetworkInformation::Reachability::Disconnected: return ReachabilityMonitor::Status::NotReachable;
    case QNetworkInformation::Reachability::Unknown: return ReachabilityMonitor::Status::Unknown;
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online: break;
    }
    const bool cellular = information.supports(QNetworkInformation::Feature::TransportMedium) &&
                          information.transportMedium() == QNetworkInformation::TransportMedium::Cellular;
    return cellular ? ReachabilityMonitor::Status::ReachableViaWWAN : ReachabilityMonitor::Status::ReachableViaWiFi;
}

}  // namespace

ReachabilityMonitor::ReachabilityMonitor(QObject* parent) : QObject(parent) {}

ReachabilityMonitor& ReachabilityMonitor::sharedManager() {
    static ReachabilityMonitor* const monitor = [] {
        auto* made = new ReachabilityMonitor;  // lives as long as the process
        made->followSystem();
        return made;
    }();
    return *monitor;
}

void ReachabilityMonitor::followSystem() {
    Reachability::shared();  // loads the system's backend, if there is one
    QNetworkInformation* information = QNetworkInformation::instance();
    if (!information) return;
    status_ = statusOf(*information);
    connect(information, &QNetworkInformation::reachabilityChanged, this, [this] { reportSystemState(); });
    connect(information, &QNetworkInformation::transportMediumChanged, this, [this] { reportSystemState(); });
}

void ReachabilityMonitor::reportSystemState() {
    if (const QNetworkInformation* information = QNetworkInformation::instance()) report(statusOf(*information));
}

void ReachabilityMonitor::report(Status status) {
    status_ = status;
    // A copy: the handler may replace itself.
    if (const StatusChangeHandler handler = handler_) handler(status);
}

}  // namespace kuldar
