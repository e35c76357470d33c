#pragma once

#include "app/drive/controls/RepeatingTimer.h"

#include <QPointF>
#include <QWidget>

#include <chrono>

namespace kuldar {

// The base of the drive controls a pointer moves: the left button's press, drag and release
// become one tracked gesture (its moves and release arrive even outside the control), which the
// control follows through the hooks; values leave through valueChanged(), and a control may
// repeat its report every 0.15 s while a gesture holds it. Tests drive the gesture through the
// public calls.
//
// Main thread; the repeats run on MainQueue.
class TrackingControl : public QWidget {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds repeatInterval{150};

    using QWidget::QWidget;
    ~TrackingControl() override;

    void beginTracking(QPointF location);
    void continueTracking(QPointF location);
    void endTracking();
    // The system took the gesture away.
    void cancelTracking();
    bool isTracking() const { return tracking_; }
    bool isTimerRunning() const { return touchTimer_.isRunning(); }

signals:
    void valueChanged();

protected:
    virtual void trackingBegan(QPointF location) = 0;
    virtual void trackingMoved(QPointF location) { trackingBegan(location); }
    virtual void trackingEnded() {}
    virtual void trackingCancelled() {}

    void sendEvents() { emit valueChanged(); }
    // Starts repeating the report, unless it already repeats.
    void resetTimer();
    void removeTimer() { touchTimer_.stop(); }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool tracking_ = false;
    RepeatingTimer touchTimer_;
};

}  // namespace kuldar
