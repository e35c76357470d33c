/*
 * Mirrors BlueZ's object tree: one full read fills the maps, and D-Bus signals then change them
 * one object at a time. Read and signals alike hand device properties to updateDevice(), which
 * merges them and decides whether the device counts as an accessory. devices_ is touched on the
 * directory's own thread only and needs no lock, while adapters_ and accessories_ are locked for
 * callers elsewhere. The listener is called after the lock is released, so it may ask the
 * directory questions.
 */
#include "link/platform/bluez/BluezDeviceDirectory.h"

#include "link/platform/bluez/BluezAccessory.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

namespace kuldar {
namespace {
const QString kService = QStringLiteral("org.bluez");
const QString kAdapter = QStringLiteral("org.bluez.Adapter1");
const QString kDevice = QStringLiteral("org.bluez.Device1");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
}  // namespace

BluezDeviceDirectory::BluezDeviceDirectory(Listener listener, QDBusConnection bus, QObject* parent)
    : QObject(parent),
      listener_(std::move(listener)),
      bus_(std::move(bus)),
      serviceWatcher_(new QDBusServiceWatcher(kService, bus_, QDBusServiceWatcher::WatchForOwnerChange, this)) {
    // Qt must know these nested map types before it can unpack the GetManagedObjects reply into
    // them.
    qDBusRegisterMetaType<Interfaces>();
    qDBusRegisterMetaType<Objects>();
    // Without a bus the directory stays empty: no signal is subscribed and refreshed never runs.
    if (!bus_.isConnected()) return;
    connect(serviceWatcher_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                // The owner changes when BlueZ starts, stops or restarts, and what was known is
                // void each time. An empty new owner means the service is gone, so there is
                // nothing to read.
                forgetAll();
                if (!newOwner.isEmpty()) refresh();
            });
    bus_.connect(kService, QStringLiteral("/"), kObjectManager, QStringLiteral("InterfacesAdded"), this,
                 SLOT(interfacesAdded(QDBusMessage)));
    bus_.connect(kService, QStringLiteral("/"), kObjectManager, QStringLiteral("InterfacesRemoved"), this,
                 SLOT(interfacesRemoved(QDBusMessage)));
    // An empty path matches every object, since each device sends this signal from its own path.
    bus_.connect(kService, QString(), kProperties, QStringLiteral("PropertiesChanged"), this,
                 SLOT(propertiesChanged(QDBusMessage)));
    // Read after subscribing, so an object that appears during the read is still announced by its
    // signal.
    refresh();
}

bool BluezDeviceDirectory::hasAdapter() const {
    std::lock_guard lock(mutex_);
    return !adapters_.empty();
}

std::vector<ClassicAccessory> BluezDeviceDirectory::accessories() const {
    std::lock_guard lock(mutex_);
    std::vector<ClassicAccessory> list;
    for (const auto& [path, accessory] : accessories_) list.push_back(accessory);
    return list;
}

void BluezDeviceDirectory::refresh() {
    const QDBusMessage call =
        QDBusMessage::createMethodCall(kService, QStringLiteral("/"), kObjectManager, QStringLiteral("GetManagedObjects"));
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, &BluezDeviceDirectory::objectsRead);
}

void BluezDeviceDirectory::objectsRead(QDBusPendingCallWatcher* call) {
    call->deleteLater();
    const QDBusPendingReply<Objects> reply = *call;
    if (reply.isError()) return;  // no BlueZ: no adapter and no accessory
    const Objects objects = reply.value();
    for (auto object = objects.begin(); object != objects.end(); ++object) {
        if (object.value().contains(kAdapter)) {
            std::lock_guard lock(mutex_);
            adapters_.insert(object.key().path());
        }
        // A full read invalidates no property. A device already known from a signal is merged and
        // not reported twice.
        if (object.value().contains(kDevice)) updateDevice(object.key().path(), object.value().value(kDevice), {});
    }
    // Runs after the devices have been reported, and not at all when the read failed.
    if (listener_.refreshed) listener_.refreshed();
}

void BluezDeviceDirectory::interfacesAdded(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2) return;
    const QString path = qdbus_cast<QDBusObjectPath>(arguments.at(0)).path();
    const Interfaces interfaces = qdbus_cast<Interfaces>(arguments.at(1));
    if (interfaces.contains(kAdapter)) {
        std::lock_guard lock(mutex_);
        adapters_.insert(path);
    }
    if (interfaces.contains(kDevice)) updateDevice(path, interfaces.value(kDevice), {});
}

void BluezDeviceDirectory::interfacesRemoved(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2) return;
    const QString path = qdbus_cast<QDBusObjectPath>(arguments.at(0)).path();
    const QStringList interfaces = qdbus_cast<QStringList>(arguments.at(1));
    if (interfaces.contains(kAdapter)) {
        std::lock_guard lock(mutex_);
        adapters_.erase(path);
    }
    if (interfaces.contains(kDevice)) removeDevice(path);
}

void BluezDeviceDirectory::propertiesChanged(const QDBusMessage& message) {
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 3 || arguments.at(0).toString() != kDevice) return;
    // A change for an unknown path would otherwise create a record holding just the changed
    // properties.
    if (devices_.count(message.path()) == 0) return;  // announced by InterfacesAdded first
    updateDevice(message.path(), qdbus_cast<QVariantMap>(arguments.at(1)), qdbus_cast<QStringList>(arguments.at(2)));
}

// Reports only changes of the device's standing as an accessory.
void BluezDeviceDirectory::updateDevice(const QString& path, const QVariantMap& changed,
                                        const QStringList& invalidated) {
    QVariantMap& properties = devices_[path];
    // A property signal carries only what changed, so it is merged into the stored set and the
    // device is judged by the whole of it.
    for (auto property = changed.begin(); property != changed.end(); ++property) {
        properties[property.key()] = property.value();
    }
    for (const QString& name : invalidated) properties.remove(name);
    const std::optional<ClassicAccessory> accessory = BluezAccessory::from(properties);
    bool appeared = false;
    bool gone = false;
    std::string oldAddress;
    {
        std::lock_guard lock(mutex_);
        const auto known = accessories_.find(path);
        // A changed address counts as gone and appeared: with A stored and B now read, both flags
        // are true, and A is reported gone before B appears. With the same address both are false,
        // and the stored entry is refreshed without a report.
        gone = known != accessories_.end() && (!accessory || known->second.address != accessory->address);
        if (gone) oldAddress = known->second.address;
        appeared = accessory && (known == accessories_.end() || gone);
        if (accessory) accessories_[path] = *accessory;
        else if (gone) accessories_.erase(path);
    }
    if (gone && listener_.accessoryGone) listener_.accessoryGone(oldAddress);
    if (appeared && listener_.accessoryAppeared) listener_.accessoryAppeared(*accessory);
}

void BluezDeviceDirectory::removeDevice(const QString& path) {
    devices_.erase(path);
    std::string address;
    {
        std::lock_guard lock(mutex_);
        const auto known = accessories_.find(path);
        // A device that was no accessory leaves without a report.
        if (known == accessories_.end()) return;
        address = known->second.address;
        accessories_.erase(known);
    }
    if (listener_.accessoryGone) listener_.accessoryGone(address);
}

void BluezDeviceDirectory::forgetAll() {
    std::vector<std::string> gone;
    {
        std::lock_guard lock(mutex_);
        // The addresses are copied out before clearing, so the directory is already empty when the
        // listener hears of them.
        for (const auto& [path, accessory] : accessories_) gone.push_back(accessory.address);
        accessories_.clear();
        adapters_.clear();
    }
    devices_.clear();
    if (listener_.accessoryGone) {
        for (const std::string& address : gone) listener_.accessoryGone(address);
    }
}

}  // namespace kuldar
