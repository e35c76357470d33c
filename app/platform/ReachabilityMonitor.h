#pragma once

#include <QObject>

#include <functional>

namespace kuldar {

// The network's reachability as a status that names the link, handed to one status-change
// handler at every report: each change the system's network information announces, of
// reachability or of the link (cellular to Wi-Fi too). There is one handler: setting another
// replaces it, and none removes it. Main thread.
class ReachabilityMonitor : public QObject {
    Q_OBJECT
public:
    enum class Status { Unknown = -1, NotReachable = 0, ReachableViaWWAN = 1, ReachableViaWiFi = 2 };
    using StatusChangeHandler = std::function<void(Status status)>;

    // The system's monitor, started on first use; it lives as long as the process.
    static ReachabilityMonitor& sharedManager();

    // A monitor that hears only the reports given to it: tests play the network with it.
    explicit ReachabilityMonitor(QObject* parent = nullptr);

    Status networkReachabilityStatus() const { return status_; }
    static bool isReachable(Status status) { return status == Status::ReachableViaWWAN || status == Status::ReachableViaWiFi; }

    void setReachabilityStatusChangeBlock(StatusChangeHandler handler) { handler_ = std::move(handler); }
    bool hasReachabilityStatusChangeBlock() const { return bool(handler_); }

    // A report of the network's state: kept, then handed to the handler.
    void report(Status status);

private:
    // Follows the system's network information, when it has a backend.
    void followSystem();
    void reportSystemState();

    Status status_ = Status::Unknown;
    StatusChangeHandler handler_;
};

}  // namespace kuldar
