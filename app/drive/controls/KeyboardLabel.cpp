#include "app/drive/controls/KeyboardLabel.h"

#include "app/drive/controls/ArrowView.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QGraphicsDropShadowEffect>
#include <QPainter>

#include <algorithm>
#include <numbers>

namespace kuldar {

namespace {

constexpr double borderWidth = 2;
constexpr double cornerRadius = 6;

}  // namespace

KeyboardLabel::KeyboardLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    QPalette colors = palette();
    colors.setColor(QPalette::WindowText, TrovColor::quevBlack());
    colors.setColor(QPalette::Window, Qt::white);
    setPalette(colors);
}

void KeyboardLabel::setHasShadow(bool hasShadow)
{
    hasShadow_ = hasShadow;
    if (!hasShadow) {
        setGraphicsEffect(nullptr);
        return;
    }
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setColor(QColor(0, 0, 0, qRound(0.2 * 255)));
    shadow->setOffset(0, 2);
    // Qt's blur radius covers about twice the spread of the layer shadow's radius 4.
    shadow->setBlurRadius(8);
    setGraphicsEffect(shadow);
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
    text.setPixelSize(std::max(8, height() * 3 / 5));
    setFont(text);
}

QColor KeyboardLabel::textColor() const { return palette().color(QPalette::WindowText); }

void KeyboardLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(rotation_ * 180 / std::numbers::pi);
    const QRectF cap = QRectF(-width() / 2.0, -height() / 2.0, width(), height())
                           .adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
    painter.setPen(QPen(textColor(), borderWidth));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawRoundedRect(cap, cornerRadius, cornerRadius);
    if (showsArrow_) {
        const double side = std::min(cap.width(), cap.height()) / 2;
        painter.scale(side, side);
        painter.fillPath(ArrowView::arrowPath(), textColor());
        return;
    }
    painter.setFont(font());
    painter.drawText(cap, Qt::AlignCenter, text());
}

}  // namespace kuldar
