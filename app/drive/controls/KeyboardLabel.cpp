/*
 * Draws a key cap in two parts: fill, border and shadow are set through ViewQuadrilateral and
 * ViewLayer, while paintEvent() paints only the turned text or arrow. The palette's WindowText
 * colour is the one source for the content's colour, so setLit() changes it together with fill and
 * border.
 */
#include "app/drive/controls/KeyboardLabel.h"

#include "app/drive/controls/ArrowView.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QPainter>

#include <algorithm>
#include <numbers>

namespace kuldar {

namespace {

constexpr double borderWidth = 2;
constexpr double cornerRadius = 6;
constexpr double shadowOpacity = 0.2;

}  // namespace

KeyboardLabel::KeyboardLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, TrovColor::quevBlack());
    setPalette(colors);
    // The cap's shape is its layer's, so that the shadow follows the rounded corners; a label
    // clips when rounded through the view helpers, which would hide the shadow.
    ViewLayer::of(this).setCornerRadius(cornerRadius);
    ViewQuadrilateral::setBackgroundColor(this, QColor(Qt::white));
    // textColor() reads the palette, so the palette must be set before this line.
    ViewQuadrilateral::makeBordered(this, borderWidth, textColor());
}

void KeyboardLabel::setHasShadow(bool hasShadow)
{
    hasShadow_ = hasShadow;
    if (hasShadow) {
        ViewQuadrilateral::addDropShadow(this, shadowOpacity);
    } else {
        ViewLayer::of(this).setShadowOpacity(0);
    }
}

void KeyboardLabel::setLit(bool lit)
{
    if (lit == lit_) return;
    lit_ = lit;
    const QColor text = lit ? QColor(Qt::white) : QColor(TrovColor::quevBlack());
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, text);
    setPalette(colors);
    ViewQuadrilateral::setBackgroundColor(this, lit ? QColor(TrovColor::quevBlue()) : QColor(Qt::white));
    // The lit border takes the fill's blue, since the lit text colour would put a white line
    // around the cap.
    ViewQuadrilateral::makeBordered(this, borderWidth, lit ? QColor(TrovColor::quevBlue()) : text);
    update();
}

void KeyboardLabel::setShowsArrow(bool showsArrow)
{
    showsArrow_ = showsArrow;
    update();
}

void KeyboardLabel::setRotation(double radians)
{
    rotation_ = radians;
    update();
}

void KeyboardLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    QFont text = TrovFont::mediumTrovFontOfSize(20);
    // The pixel size replaces the 20 asked for above: a cap 35 high gets 21. The floor of 8 keeps
    // the size positive while the cap has no height yet.
    text.setPixelSize(std::max(8, height() * 3 / 5));
    setFont(text);
}

QColor KeyboardLabel::textColor() const { return palette().color(QPalette::WindowText); }

// The text or the arrow, turned about the cap's middle.
void KeyboardLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // With the origin in the cap's middle, the rotation turns the content in place.
    painter.translate(width() / 2.0, height() / 2.0);
    // QPainter takes degrees, while rotation_ is in radians.
    painter.rotate(rotation_ * 180 / std::numbers::pi);
    if (showsArrow_) {
        const double side = std::min(width(), height()) / 2.0;
        painter.scale(side, side);
        painter.fillPath(ArrowView::arrowPath(), textColor());
        return;
    }
    painter.setPen(textColor());
    painter.setFont(font());
    painter.drawText(QRectF(-width() / 2.0, -height() / 2.0, width(), height()), Qt::AlignCenter, text());
}

}  // namespace kuldar
