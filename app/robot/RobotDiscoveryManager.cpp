/*
 * Drives the toy box from a single connection state and turns its callbacks into delegate calls
 * and notifications. Requests go out through toyBox_; answers come back through ToyBoxListener. A
 * ready, corrupt or failed toy is first checked against the delegate's wishes, and a wanted ready
 * or corrupt one goes through takeConnectedToy, which ends the search, stops the timer and wraps
 * it in robot_. Discovery and named connections begin only in StateIdle, so each way an attempt
 * can end has to bring state_ back there. toyPutAwayWithName closes the cycle by letting go of
 * robot_.
 */
#include "app/robot/RobotDiscoveryManager.h"

#include "app/account/AccountManager.h"
#include "app/platform/NotificationCenter.h"
#include "app/robot/BluetoothCentral.h"
#include "app/robot/LinkBluetoothCentral.h"
#include "app/robot/RobotDiscoveryInfo.h"
#include "app/robot/RobotDiscoveryManagerDelegate.h"
#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotType.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/robot/wrapper/KuldarQuevModel.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "sdk/core/KDRCoreBridge.h"
#include "sdk/core/KDRToy.h"
#include "sdk/toybox/KDRToyBox.h"
#include "sdk/toybox/KDRToyStateListener.h"

#include <QLoggingCategory>

namespace kuldar {

namespace {

Q_LOGGING_CATEGORY(discoveryLog, "kuldar.robot.discovery")

// The classic ball robot's resting light, shown as it is put away.
constexpr std::int64_t kRestingRed = 166, kRestingGreen = 210, kRestingBlue = 236;

QString text(const std::string& value) { return QString::fromStdString(value); }

}  // namespace

// The toy box holds its listeners weakly; this one lives with the discovery manager and forgets
// it as it goes.
class RobotDiscoveryManager::ToyBoxListener : public KDRToyStateListener {
public:
    // Holds a plain pointer, not ownership: the manager's destructor sets it to null, and each
    // callback tests it, so a report arriving afterwards does nothing.
    explicit ToyBoxListener(RobotDiscoveryManager& manager) : manager_(&manager) {}

    void toyFoundWithDiscoveryInfo(const KDRDiscoveryInfo& info) override {
        if (manager_) manager_->toyFoundWithDiscoveryInfo(info);
    }
    void toyFailedToConnectWithName(const std::string& name, const KDRError& error) override {
        if (manager_) manager_->toyFailedToConnectWithName(name, error);
    }
    void toyCorrupt(const std::shared_ptr<KDRToy>& toy) override {
        if (manager_) manager_->toyCorrupt(toy);
    }
    void toyReady(const std::shared_ptr<KDRToy>& toy) override {
        if (manager_) manager_->toyReady(toy);
    }
    void toyPutAwayWithName(const std::string& name) override {
        if (manager_) manager_->toyPutAwayWithName(name);
    }

    RobotDiscoveryManager* manager_;
};

RobotDiscoveryManager& RobotDiscoveryManager::sharedInstance() {
    // Never destroyed, like the toy box it listens to.
    static RobotDiscoveryManager* const manager = [] {
        // The manager keeps only a reference to its central, so the central is made on the heap
        // and, like the manager, never deleted.
        auto* central = new LinkBluetoothCentral(KDRCoreBridge::sharedBridge());
        return new RobotDiscoveryManager(KDRToyBox::sharedInstance(), *central, AccountManager::sharedInstance());
    }();
    return *manager;
}

RobotDiscoveryManager::RobotDiscoveryManager(KDRToyBox& toyBox, BluetoothCentral& central, AccountManager& accounts)
    : toyBox_(toyBox), central_(central), accounts_(accounts), listener_(std::make_shared<ToyBoxListener>(*this)) {
    toyBox_.addToyStateListener(listener_);
    // The observer captures this, which is why the destructor replaces it with an empty one before
    // the manager goes.
    central_.setStateObserver([this] { centralManagerDidUpdateState(); });
}

RobotDiscoveryManager::~RobotDiscoveryManager() {
    listener_->manager_ = nullptr;
    toyBox_.removeToyStateListener(listener_);
    central_.setStateObserver({});
}

void RobotDiscoveryManager::startDiscoveryWithType(int robotType) {
    // Both refusals come before any member changes: a call while busy, or for a model without a
    // dictionary entry, leaves the previous type, filter and state as they were.
    if (state_ != StateIdle) return;
    if (robotType == RobotTypeNone || !RobotTypeDictionary::robotTypeDictionaryForType(robotType)) {
        qCWarning(discoveryLog, "No robots of type %d to look for", robotType);
        return;
    }
    robotType_ = robotType;
    toyFilter_ = KDRToyFilter::filterWithTypes({RobotTypeDictionary::robotPrefixForType(robotType).toStdString()});
    // Set before the toy box starts looking, because toyFoundWithDiscoveryInfo drops sightings in
    // any state but scanning.
    state_ = robotType == RobotTypeKuldar ? StateConnecting : StateScanning;
    toyBox_.lookForToys(*toyFilter_);
}

void RobotDiscoveryManager::stopDiscovery() {
    // The type is tested besides the state because the classic ball robot is searched for in
    // StateConnecting. Its filter can even outlast that: a failed connection returns to idle
    // without clearing toyFilter_, and this test still ends the search then.
    if ((state_ == StateScanning || robotType_ == RobotTypeKuldar) && toyFilter_) {
        toyBox_.stopLookingForToys(*toyFilter_);
        toyFilter_.reset();
    }
    state_ = StateIdle;
}

void RobotDiscoveryManager::connectToRobotWithName(const QString& name) {
    if (state_ != StateIdle) return;
    // Idle does not prove that no search is running, since one for the classic ball robot may be
    // left from a failed attempt; it is ended before the new connection begins.
    stopDiscovery();
    state_ = StateConnecting;
    // Started before the toy box is asked, so that an answer finds a timer to stop. The lambda
    // holds its own copy of the name, as the caller's reference may be gone when the timer fires.
    connectionTimer_.start(connectionTimeout, [this, name] { connectionTimedOut(name); });
    if (delegate_) delegate_->willConnectToRobotWithName(name, robotType_);
    toyBox_.readyToyWithName(name.toStdString());
}

void RobotDiscoveryManager::connectionTimedOut(const QString& name) {
    qCInfo(discoveryLog, "Robot \"%s\" did not connect in time", qPrintable(name));
    connectionTimedOutWithName(name);
}

void RobotDiscoveryManager::connectionTimedOutWithName(const QString& name) {
    toyBox_.putAwayToyWithName(name.toStdString());
    connectionTimer_.stop();
    state_ = StateIdle;
    // A robot given up while it validates is let go of now: the retry that follows may connect
    // it again before the toy box reports this connection's end, and that report must not end
    // the new one.
    if (robot_ && robot_->name() == name) {
        // Moving leaves robot_ empty, so a later put-away report stops at the first test in
        // toyPutAwayWithName and changes no state.
        const std::shared_ptr<KuldarQuevToy> abandoned = std::move(robot_);
        if (delegate_) delegate_->willDisconnectFromRobot(abandoned);
    }
    if (delegate_) delegate_->didFailToConnectToRobotWithName(name, robotType_);
}

void RobotDiscoveryManager::disconnect(bool immediately) {
    // Stopped on every path, the gentle one too: a scan or the classic ball robot's discovery left
    // running would find or connect a robot for a manager that is letting its robot go. A robot
    // only told to sleep stays wrapped until its answer puts it away.
    stopDiscovery();
    if (immediately) {
        putAwayRobot();
    } else if (robot_ && modelOfToy(robot_->toy().get()) == KuldarQuevModel::kuldar) {
        robot_->setMainLed(kRestingRed, kRestingGreen, kRestingBlue, false);
        putAwayRobot();
    } else if (robot_) {
        robot_->sleep();
    }
}

void RobotDiscoveryManager::putAwayRobot() {
    // Without a robot no report would ever bring the state back to idle.
    if (!robot_) return;
    state_ = StatePuttingAway;
    // This copy keeps the wrapper alive through both calls below, even if one of them leads to
    // robot_ being cleared.
    const std::shared_ptr<KuldarQuevToy> robot = robot_;
    if (delegate_) delegate_->willDisconnectFromRobot(robot);
    toyBox_.putAwayToy(robot->toy());
}

bool RobotDiscoveryManager::isBluetoothEnabled() const {
    const BluetoothCentral::State state = central_.state();
    // Unsupported counts as enabled so that the two queries can be told apart: an unsupported
    // adapter gives enabled true and supportsBLE false, while one powered off gives false and
    // true.
    return state == BluetoothCentral::StateUnsupported || state == BluetoothCentral::StatePoweredOn;
}

bool RobotDiscoveryManager::supportsBLE() const { return central_.state() != BluetoothCentral::StateUnsupported; }

bool RobotDiscoveryManager::isBluetoothAuthorized() const {
    return central_.authorization() == BluetoothCentral::AuthorizationAllowedAlways;
}

int RobotDiscoveryManager::robotTypeForType(int toyType) {
    switch (toyType) {
    case KDRToyTypeTX4: return RobotTypeTX4;
    case KDRToyTypeRuxel: return RobotTypeRuxel;
    case KDRToyTypeTROVPlus: return RobotTypeTROVPlus;
    case KDRToyTypeM4K4: return RobotTypeM4K4;
    case KDRToyTypeKuldar: return RobotTypeKuldar;
    case KDRToyTypeTX5D: return RobotTypeTX5D;
    case KDRToyTypeZuno: return RobotTypeZuno;
    case KDRToyTypeM4P7: return RobotTypeM4P7;
    case KDRToyTypeKest: return RobotTypeKest;
    case KDRToyTypeQVX: return RobotTypeQVX;
    default: return RobotTypeUnknown;
    }
}

void RobotDiscoveryManager::initRobotWrapperWithToy(const std::shared_ptr<KDRToy>& toy) {
    // The wrapper takes the delegate by reference, so without one nothing is made and robot_ keeps
    // its value.
    if (!delegate_) return;
    robot_ = std::make_shared<KuldarQuevToy>(toy, *delegate_, accounts_);
}

bool RobotDiscoveryManager::wantsRobotWithName(const std::string& name) const {
    // False without a delegate as well, so callers that go on after a true answer may use
    // delegate_ directly.
    return delegate_ && delegate_->shouldConnectToRobotWithName(text(name), robotType_);
}

void RobotDiscoveryManager::toyFoundWithDiscoveryInfo(const KDRDiscoveryInfo& info) {
    // The classic ball robot's discovery runs as StateConnecting, so its sightings post no
    // notification.
    if (state_ != StateScanning) return;
    const RobotDiscoveryInfo found(text(info.name()), info.rssi());
    NotificationCenter::defaultCenter().post(RobotFoundNotification, nullptr,
                                             {{discoveryInfoKey, QVariant::fromValue(found)}});
}

void RobotDiscoveryManager::toyFailedToConnectWithName(const std::string& name, const KDRError&) {
    // A failure of some other robot must not stop the timer or end the attempt in progress.
    if (!wantsRobotWithName(name)) return;
    connectionTimer_.stop();
    // Idle before the delegate is told, so that it can start a new connection from inside the
    // callback; connectToRobotWithName would refuse it otherwise.
    state_ = StateIdle;
    delegate_->didFailToConnectToRobotWithName(text(name), robotType_);
    NotificationCenter::defaultCenter().post(RobotConnectionFailedNotification);
}

std::shared_ptr<KuldarQuevToy> RobotDiscoveryManager::takeConnectedToy(const std::shared_ptr<KDRToy>& toy) {
    // Comes first because stopDiscovery leaves the state idle; called after the assignment below,
    // it would undo StateConnected.
    stopDiscovery();
    connectionTimer_.stop();
    state_ = StateConnected;
    initRobotWrapperWithToy(toy);
    return robot_;
}

void RobotDiscoveryManager::toyReady(const std::shared_ptr<KDRToy>& toy) {
    if (!toy) return;
    if (!wantsRobotWithName(toy->name())) {
        // An unwanted toy is already connected by now, so ignoring it is not enough: it is handed
        // back to the toy box.
        toyBox_.putAwayToy(toy);
        return;
    }
    // The classic ball robot was connected without a name, so nobody has heard of it yet.
    if (toy->discoveryInfo().type() == KDRToyTypeKuldar)
        delegate_->willConnectToRobotWithName(text(toy->discoveryInfo().name()), RobotTypeKuldar);
    const auto robot = takeConnectedToy(toy);
    // The delegate gets the model the toy itself reports, not robotType_, which only tells what
    // was last searched for.
    if (robot && delegate_) delegate_->didConnectToRobot(robot, robotTypeForType(toy->discoveryInfo().type()));
}

void RobotDiscoveryManager::toyCorrupt(const std::shared_ptr<KDRToy>& toy) {
    if (!toy) return;
    if (!wantsRobotWithName(toy->name())) {
        toyBox_.putAwayToy(toy);
        return;
    }
    const auto robot = takeConnectedToy(toy);
    if (robot && delegate_) delegate_->foundCorruptRobot(robot, robotTypeForType(toy->discoveryInfo().type()));
}

void RobotDiscoveryManager::toyPutAwayWithName(const std::string& name) {
    // Only the wrapped robot's own report counts; one for a toy turned away or given up earlier
    // leaves the present connection alone.
    if (!robot_ || robot_->name() != text(name)) return;
    state_ = StateIdle;
    // The local pointer carries the wrapper through the last callback, while robot() already
    // answers none and the state is idle.
    const std::shared_ptr<KuldarQuevToy> robot = std::move(robot_);
    robot_.reset();
    if (delegate_) delegate_->didDisconnectFromRobot(robot);
}

void RobotDiscoveryManager::centralManagerDidUpdateState() {
    // Losing power stops the scan but keeps toyFilter_ and StateScanning, so the next report of
    // StatePoweredOn resumes the same search. In other states the toy box is left alone and only
    // the notification goes out.
    if (toyFilter_ && state_ == StateScanning) {
        if (central_.state() == BluetoothCentral::StatePoweredOn) {
            toyBox_.lookForToys(*toyFilter_);
        } else {
            toyBox_.stopLookingForToys(*toyFilter_);
        }
    }
    NotificationCenter::defaultCenter().post(BluetoothStateChangedNotification, &central_);
}

}  // namespace kuldar
