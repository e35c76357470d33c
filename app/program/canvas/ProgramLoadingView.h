#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <QVariantAnimation>

namespace kuldar {

// The face shown while the editor page loads a program: the robot's face outline drawn in by a
// blue stroke and its eyes filled from the top, both fading just before each 2-second round
// ends, round after round until stopped. Painted, so that it needs no pictures.
class ProgramLoadingView : public QWidget {
    Q_OBJECT
public:
    static constexpr int roundMilliseconds = 2000;
    static constexpr double faceSize = 120;

    explicit ProgramLoadingView(QWidget* parent = nullptr);

    void startLoadingAnimation();
    // Takes every animation and stroke away.
    void stopLoadingAnimation();
    bool isAnimating() const { return animation_ != nullptr; }
    // Where the round stands, 0 to 1; tests set it to look at a moment of it.
    double progress() const { return progress_; }
    void setProgress(double progress);

    // How far the face's stroke is drawn and how opaque both are, at a moment of the round.
    static double faceStrokeEnd(double progress);
    static double eyesStrokeEnd(double progress);
    static double opacity(double progress);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRectF faceRect() const;
    static QPainterPath faceOutline(const QRectF& face);
    static QPainterPath eyes(const QRectF& face);
    static QPainterPath faceStroke(const QRectF& face);

    QPointer<QVariantAnimation> animation_;
    double progress_ = 0;
};

}  // namespace kuldar
