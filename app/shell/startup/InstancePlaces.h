#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// Where the application's one instance per data folder is found. Its lock, and the address of
// the socket it listens at, live in the user's data folder beside the stores they guard, so two
// starts that see the data folder alike find each other whatever runtime folder each was given
// (an unset or refused one included). The socket itself lives in the runtime folder, named after
// the data folder, so that instances of other data folders keep sockets of their own. A data
// folder that takes no lock (on a read-only disk) has its lock and address kept in the runtime
// folder instead, named after it as its socket is: starts that share a runtime folder still find
// each other there.
class InstancePlaces {
public:
    InstancePlaces(QString dataFolder, QString runtimeFolder);

    // The user's runtime folder as Qt gives it: $XDG_RUNTIME_DIR, or Qt's own folder when that
    // is unset or refused (not the user's, or its mode not 0700); empty when there is none.
    static QString defaultRuntimeFolder();

    // The same data folder with its lock and address in the runtime folder; none without one.
    std::optional<InstancePlaces> inRuntimeFolder() const;

    const QString& dataFolder() const { return dataFolder_; }
    QString lockPath() const;
    QString addressPath() const;
    // Where this data folder's instance listens: in the runtime folder, or in the data folder when
    // there is no runtime folder. Empty when that path is too long for a local socket.
    QString socketPath() const;

    // Written by the instance once it listens, read by later starts.
    bool recordAddress(const QString& socketPath) const;
    std::optional<QString> recordedAddress() const;

private:
    // The runtime folder's name for a file of this data folder's instance.
    QString runtimeFile(const QString& suffix) const;

    QString dataFolder_;
    QString runtimeFolder_;
    bool keptInRuntimeFolder_ = false;
};

}  // namespace kuldar
