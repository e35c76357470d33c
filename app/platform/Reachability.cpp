/*
 * Turns the system's network reports into one state and announces only the changes that flip
 * between reachable and not. The constructor takes the first state and subscribes to later ones,
 * which all pass through update().
 */
#include "app/platform/Reachability.h"

#include "app/platform/NotificationCenter.h"

#include <QHostAddress>
#include <QNetworkInformation>

namespace kuldar {

namespace {
Reachability::State stateOf(QNetworkInformation::Reachability reachability) {
    switch (reachability) {
    case QNetworkInformation::Reachability::Disconnected: return Reachability::State::Disconnected;
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site: return Reachability::State::Local;
    case QNetworkInformation::Reachability::Online: return Reachability::State::Online;
    case QNetworkInformation::Reachability::Unknown: break;
    }
    return Reachability::State::Unknown;
}
}  // namespace

Reachability::Reachability(QObject* parent) : QObject(parent) {
    // Without a backend the state stays Unknown, which counts as reachable, and no report ever
    // comes.
    if (!QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) return;
    QNetworkInformation* information = QNetworkInformation::instance();
    state_ = stateOf(information->reachability());
    connect(information, &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) { update(stateOf(reachability)); });
}

bool Reachability::isLocalHost(const QString& host) {
    QHostAddress address;
    if (address.setAddress(host)) return address.isLoopback() || address.isLinkLocal();
    const QString name = host.toLower();
    return name == QLatin1String("localhost") || name.endsWith(QLatin1String(".localhost"));
}

Reachability& Reachability::shared() {
    static Reachability* reachability = new Reachability;  // lives as long as the process
    return *reachability;
}

void Reachability::update(State state) {
    const bool wasReachable = isReachable();
    state_ = state;
    // Local to Online stores the new state but announces nothing, since both are reachable; Online
    // to Disconnected announces false. The state is stored first, so listeners already read the
    // new one.
    if (wasReachable == isReachable()) return;
    emit changed(isReachable());
    NotificationCenter::defaultCenter().post(changedNotification, this, {{QStringLiteral("reachable"), isReachable()}});
}

}  // namespace kuldar
