#pragma once

#include "link/platform/ClassicAccessory.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QMap>
#include <QObject>
#include <QVariantMap>

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

namespace kuldar {

// BlueZ's adapters and the classic accessories among its devices, kept up to date from its
// object manager and property signals on the system bus. Lives on one thread; adapters and
// accessories may be asked for from any thread.
class BluezDeviceDirectory : public QObject {
    Q_OBJECT
public:
    using Interfaces = QMap<QString, QVariantMap>;
    using Objects = QMap<QDBusObjectPath, Interfaces>;

    struct Listener {
        std::function<void(const ClassicAccessory&)> accessoryAppeared;
        std::function<void(const std::string& address)> accessoryGone;
        // Runs each time the directory has read BlueZ's objects anew.
        std::function<void()> refreshed;
    };

    explicit BluezDeviceDirectory(Listener listener, QDBusConnection bus = QDBusConnection::systemBus(),
                                  QObject* parent = nullptr);

    bool hasAdapter() const;
    std::vector<ClassicAccessory> accessories() const;

private Q_SLOTS:
    // The raw messages, so that no D-Bus type has to be known to Qt by name.
    void interfacesAdded(const QDBusMessage& message);
    void interfacesRemoved(const QDBusMessage& message);
    void propertiesChanged(const QDBusMessage& message);

private:
    void refresh();
    void objectsRead(QDBusPendingCallWatcher* call);
    void forgetAll();
    void updateDevice(const QString& path, const QVariantMap& changed, const QStringList& invalidated);
    void removeDevice(const QString& path);

    Listener listener_;
    QDBusConnection bus_;
    QDBusServiceWatcher* serviceWatcher_;

    mutable std::mutex mutex_;  // guards adapters_ and accessories_
    std::set<QString> adapters_;                        // object paths
    std::map<QString, ClassicAccessory> accessories_;   // by object path
    std::map<QString, QVariantMap> devices_;            // by object path: BlueZ's Device1 properties
};

}  // namespace kuldar
