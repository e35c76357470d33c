/*
 * The setters store one part of the shape's look and ask for a repaint; paintEvent() works the
 * path out afresh from the current size, insets and oval flag. The colour sits behind a function,
 * so a trait change needs no new fill, only another paint.
 */
#include "app/drive/controls/RoundedShapeView.h"

#include "app/ui/kit/views/ViewTraits.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace kuldar {

RoundedShapeView::RoundedShapeView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // fill_ gets a callable from the start, since calling an empty std::function throws.
    fill_ = [] { return QColor(Qt::transparent); };
}

void RoundedShapeView::setFill(QColor color)
{
    setFill([color] { return color; });
}

void RoundedShapeView::setFill(std::function<QColor()> fill)
{
    fill_ = std::move(fill);
    update();
}

QColor RoundedShapeView::fill() const { return fill_(); }

void RoundedShapeView::setInsets(QMarginsF insets)
{
    insets_ = insets;
    update();
}

void RoundedShapeView::setOval(bool oval)
{
    oval_ = oval;
    update();
}

void RoundedShapeView::setOpacity(double opacity)
{
    opacity_ = opacity;
    update();
}

bool RoundedShapeView::event(QEvent* event)
{
    if (ViewTraits::isTraitChange(event)) update();
    return QWidget::event(event);
}

void RoundedShapeView::paintEvent(QPaintEvent*)
{
    const QRectF shape = QRectF(rect()).marginsRemoved(insets_);
    if (shape.width() <= 0 || shape.height() <= 0 || opacity_ <= 0) return;
    // A 60 x 20 view without insets offers 30, 30 and 10, so the radius is 10 and the ends are
    // half circles.
    const double radius = std::min({width() / 2.0, shape.width() / 2, shape.height() / 2});
    QPainterPath path;
    if (oval_) {
        path.addEllipse(shape);
    } else {
        path.addRoundedRect(shape, radius, radius);
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Only the upper end needs a limit: 0 or less has already returned above.
    painter.setOpacity(std::min(opacity_, 1.0));
    painter.fillPath(path, fill_());
}

}  // namespace kuldar
