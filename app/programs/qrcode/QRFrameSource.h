#pragma once

#include <QImage>
#include <QObject>

namespace kuldar {

// Where the QR reader's pictures come from: the computer's camera, or a test's frames. Main thread.
class QRFrameSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Whether there is a camera to show at all.
    virtual bool isAvailable() const = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

signals:
    void frameArrived(const QImage& frame);
};

}  // namespace kuldar
