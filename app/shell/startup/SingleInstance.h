#pragma once

#include "app/shell/startup/InstanceListener.h"
#include "app/shell/startup/InstancePlaces.h"

#include <QLockFile>
#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace kuldar {

// How long a later start waits for the running instance, and how often it tries again.
struct SingleInstancePatience {
    std::chrono::milliseconds total{30000};
    std::chrono::milliseconds retryAfter{100};
};

// One running application per user's data. The first start takes a lock in the data folder for
// its whole run and listens on a local socket whose address it records beside the lock. A later
// start never opens a window on the same stores: it hands the URLs it was given to the running
// one (in parts when they are many) and quits; while the running one cannot take them yet (still
// starting, or slow under load) it waits and tries again; when the wait is over it quits too,
// and the caller says that the application is already running. A lock left by an instance that
// died is taken over. A data folder that takes no lock (a read-only disk) has it taken in the
// runtime folder instead, so that it still keeps one application.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Running,         // this process is the application's one instance for the data folder
        Forwarded,       // the running instance took the URLs: this process quits
        AlreadyRunning,  // an instance runs but did not take the URLs in time: this process quits
    };
    using Patience = SingleInstancePatience;

    explicit SingleInstance(InstancePlaces places, Patience patience = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    Role start(const QStringList& urls);

    const InstancePlaces& places() const { return places_; }

signals:
    // URLs a later start handed over, in its order.
    void urlsReceived(const QStringList& urls);

private:
    // Takes the lock at the places, or hands over to whoever holds it; none when the lock cannot
    // be made there at all.
    std::optional<Role> lockOrHandOver(const QStringList& urls);
    Role run();
    Role handOver(const QStringList& urls);
    void pause(std::chrono::milliseconds interval);

    InstancePlaces places_;
    Patience patience_;
    std::unique_ptr<QLockFile> lock_;
    InstanceListener listener_;
};

}  // namespace kuldar
