/*
 * Fades a window's present look out over whatever it shows next. A snapshot is painted by a child
 * widget covering the window, and the animation lowers that widget's opacity until it is deleted.
 * Call it before changing the content, since the picture is taken at the call.
 */
#include "app/ui/screens/WindowCrossFade.h"

#include "app/platform/Animator.h"

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

namespace kuldar {

namespace {

class CrossFadeCover : public QWidget {
public:
    CrossFadeCover(QWidget& window, QPixmap picture) : QWidget(&window), picture_(std::move(picture)) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(window.rect());
        show();
        raise();
    }
    void setOpacity(double opacity) {
        opacity_ = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setOpacity(opacity_);
        painter.drawPixmap(rect(), picture_);
    }

private:
    QPixmap picture_;
    double opacity_ = 1;
};

}  // namespace

void crossFadeWindow(QWidget& window, double seconds) {
    // The grab runs before the cover exists, so the cover is not in its own picture. The window
    // owns the cover and may delete it mid-fade; the QPointer then turns null and both callbacks
    // do nothing.
    QPointer<CrossFadeCover> cover = new CrossFadeCover(window, window.grab());
    AnimationOptions options;
    options.duration = seconds;
    options.curve = AnimationCurve::EaseInOut;
    Animator::animate(
        options, [cover](double progress) { if (cover) cover->setOpacity(1 - progress); },
        [cover] { if (cover) cover->deleteLater(); });
}

}  // namespace kuldar
