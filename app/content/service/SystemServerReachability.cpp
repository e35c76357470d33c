/*
 * Answers from the platform's reachability monitor and Qt's network information, both asked afresh
 * on each call, so no answer is stored here.
 */
#include "app/content/service/SystemServerReachability.h"

#include "app/platform/Reachability.h"

#include <QNetworkInformation>

namespace kuldar {

SystemServerReachability& SystemServerReachability::shared() {
    static SystemServerReachability* const reachability = new SystemServerReachability;  // lives as long as the process
    Reachability::shared();  // starts the system's monitor
    return *reachability;
}

bool SystemServerReachability::isReachable() const { return Reachability::shared().isReachable(); }

bool SystemServerReachability::reaches(const QUrl& service) const { return isReachable() || Reachability::isLocalHost(service.host()); }

bool SystemServerReachability::reachesViaWiFi(const QUrl& service) const {
    return isReachableViaWiFi() || Reachability::isLocalHost(service.host());
}

bool SystemServerReachability::isReachableViaWiFi() const {
    // Qt's instance is null until a backend is loaded, so it is tested before `supports`. A wired
    // connection also answers false, since the medium must be Wi-Fi itself.
    const QNetworkInformation* information = QNetworkInformation::instance();
    return isReachable() && information && information->supports(QNetworkInformation::Feature::TransportMedium) &&
           information->transportMedium() == QNetworkInformation::TransportMedium::WiFi;
}

}  // namespace kuldar
