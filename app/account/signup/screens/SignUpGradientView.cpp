/*
 * Paints a two-colour gradient behind a container's other children and clears a navigation bar so
 * that it shows through. installIn makes the view a child of the container and also its event
 * filter, which is how it follows the container's size and stays at the bottom.
 */
#include "app/account/signup/screens/SignUpGradientView.h"

#include "app/platform/NavigationBar.h"
#include "app/ui/kit/base/TrovColor.h"

#include <QEvent>
#include <QLinearGradient>
#include <QPainter>

namespace kuldar {

// Mouse events pass through, so the backdrop never takes a click meant for the container.
SignUpGradientView::SignUpGradientView(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TransparentForMouseEvents); }

SignUpGradientView* SignUpGradientView::installIn(QWidget* container) {
    // The container owns the view as its parent, so the caller need not delete the result.
    auto* gradient = new SignUpGradientView(container);
    gradient->setGeometry(container->rect());
    gradient->lower();
    gradient->show();
    container->installEventFilter(gradient);
    return gradient;
}

void SignUpGradientView::clearBar(NavigationBar& bar) {
    NavigationBarAppearance look = bar.appearance();
    look.backgroundColor = QColor(Qt::transparent);
    look.titleColor = QColor(Qt::white);
    bar.setAppearance(look);
    bar.setTintColor(QColor(Qt::white));
}

bool SignUpGradientView::eventFilter(QObject* watched, QEvent* event) {
    // A resize calls for new geometry, and a new child for a fresh place at the bottom of the
    // stack.
    if (watched == parentWidget() && (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        setGeometry(parentWidget()->rect());
        lower();
    }
    return QWidget::eventFilter(watched, event);
}

void SignUpGradientView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Runs from the middle of the left edge to the middle of the top edge: in 400 by 600, from (0,
    // 300) to (200, 0). Past either end the end colour carries on, so most of the lower right is
    // not blended by a further stop.
    QLinearGradient gradient(QPointF(0, height() / 2.0), QPointF(width() / 2.0, 0));
    gradient.setColorAt(0, QColor(TrovColor::quevBlue()));
    gradient.setColorAt(1, QColor(TrovColor::quevTeal()));
    painter.fillRect(rect(), gradient);
}

}  // namespace kuldar
