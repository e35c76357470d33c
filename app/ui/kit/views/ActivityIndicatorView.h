#pragma once

#include "link/platform/MainQueueTimer.h"

#include <QColor>
#include <QWidget>

namespace kuldar {

// The turning spokes that show work under way, 20 points across, drawn in the middle of the
// view. It shows while it turns and hides when stopped (unless told otherwise). The spokes move
// on main-queue time.
class ActivityIndicatorView : public QWidget {
    Q_OBJECT
public:
    static constexpr int spokeCount = 12;
    static constexpr double diameter = 20;

    explicit ActivityIndicatorView(QWidget* parent = nullptr);

    void startAnimating();
    void stopAnimating();
    bool isAnimating() const { return animating_; }
    bool hidesWhenStopped() const { return hidesWhenStopped_; }
    void setHidesWhenStopped(bool hides);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    // The spoke drawn darkest now.
    int leadingSpoke() const { return leadingSpoke_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void step();

    bool animating_ = false;
    bool hidesWhenStopped_ = true;
    QColor color_ = Qt::gray;
    int leadingSpoke_ = 0;
    MainQueueTimer timer_;
};

}  // namespace kuldar
