#pragma once

#include "app/program/editor/ProgramRunningSweep.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

class QVariantAnimation;

namespace kuldar {

// The program screen's running bar: hidden until `start`, then a segment sweeps across it over
// and over until `stop` fades it out again. The segment is `progressView`, a child coloured
// `barColor` over the bar's `trackColor`. Main thread only.
class ProgramRunningStatusView : public QWidget {
    Q_OBJECT
public:
    static constexpr double fadeDuration = 0.2;

    explicit ProgramRunningStatusView(QWidget* parent = nullptr);
    ~ProgramRunningStatusView() override;

    QColor trackColor() const { return trackColor_; }
    void setTrackColor(const QColor& color);
    QColor barColor() const { return barColor_; }
    void setBarColor(const QColor& color);

    // Fades the bar in over 0.2 s and starts the sweep.
    void start();
    // Ends the sweep, puts the segment back to no width and fades the bar out over 0.2 s.
    void stop();
    // Sets one sweep up: the segment just left of the bar, and a new endless cycle.
    void animate();

    bool animating() const { return animating_; }
    QWidget* progressView() const { return progressView_; }
    double progressBarWidth() const { return progressBarWidth_; }
    // The bar's opacity as it is now.
    double alpha() const;
    // The cycle running, or none.
    const std::optional<ProgramRunningSweep>& sweep() const { return sweep_; }

    // A random number in [small, big): the low 31 bits of a random 32-bit number over 2^31,
    // scaled in single precision.
    static double randomNumberBetween(double small, double big);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void setup();
    void fadeTo(double alpha);
    void placeSegment(const QRectF& frame);
    void stopSweep();

    QColor trackColor_;
    QColor barColor_;
    QWidget* progressView_ = nullptr;
    double progressBarWidth_ = 0;
    bool animating_ = false;
    std::optional<ProgramRunningSweep> sweep_;
    QPointer<QVariantAnimation> cycle_;
    quint64 fadeCount_ = 0;
};

}  // namespace kuldar
