#pragma once

#include <QColor>
#include <QWidget>

#include <memory>

namespace kuldar {

class AnimationRun;

// What lies between a presented screen and the window: a colour laid over the container
// (the pop-out's dimming, the drawer's dark overlay), faded with the transition, reporting taps.
class BackdropView : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double alpha READ alpha WRITE setAlpha)
public:
    explicit BackdropView(QColor color, QWidget* parent = nullptr);
    ~BackdropView() override;

    QColor color() const { return color_; }
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    // To `alpha` over `duration` seconds (at once when not animated); a fade under way ends first.
    void fadeTo(double alpha, bool animated, double duration);
    // Lays the backdrop over the whole container, under the presented screen, and fades it in.
    void appearIn(QWidget* container, QWidget* presented, bool animated, double duration);
    // Takes the backdrop off the screen; it is deleted on a later turn.
    void remove();

signals:
    // A press and a release on the backdrop: one tap.
    void tapped();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor color_;
    double alpha_ = 1;
    bool pressed_ = false;
    std::shared_ptr<AnimationRun> fade_;
};

}  // namespace kuldar
