#pragma once

#include <QObject>

class QSocketNotifier;

namespace kuldar {

// SIGTERM (the session ending, a service manager stopping the application) as a signal on the
// main thread, so that the application can quit in its own order instead of being cut off. The
// handler only writes a byte into a pipe whose other end the main thread watches. One at a time;
// the default action comes back when it goes.
class TerminationSignal : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignal(QObject* parent = nullptr);
    ~TerminationSignal() override;
    TerminationSignal(const TerminationSignal&) = delete;
    TerminationSignal& operator=(const TerminationSignal&) = delete;

    bool isInstalled() const { return notifier_ != nullptr; }

signals:
    void received();

private:
    void drain();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace kuldar
