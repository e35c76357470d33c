/*
 * Paints the latest frame, a dark veil with a clear square in it, and the square's outline, in
 * that order. The setters only store their value and request a repaint.
 */
#include "app/programs/qrcode/QRPreviewView.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kuldar {

QRPreviewView::QRPreviewView(QWidget* parent) : QWidget(parent), outlineColor_(Qt::white) {
    // Qt no longer clears the background, so paintEvent() must cover the whole view itself; its
    // black fill does so even without a frame.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void QRPreviewView::setFrame(const QImage& frame) {
    frame_ = frame;
    update();
}

void QRPreviewView::setOutlineColor(const QColor& color) {
    outlineColor_ = color;
    update();
}

// In a 600 by 400 view the side is 240 and the corner lies at (180, 80).
QRect QRPreviewView::square() const {
    const int side = static_cast<int>(std::min(width(), height()) * squareShare);
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

void QRPreviewView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!frame_.isNull()) {
        // A 640 by 480 frame in a 300 by 300 view grows to 400 by 300 and starts at x = -50,
        // losing 50 pixels on either side.
        const QSize filled = frame_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - filled.width()) / 2, (height() - filled.height()) / 2), filled);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, frame_);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    // QPainterPath fills by the odd-even rule, so the inner square, enclosed twice, stays clear.
    QPainterPath around;
    around.addRect(rect());
    around.addRoundedRect(square(), 8, 8);
    painter.fillPath(around, QColor(0, 0, 0, 110));
    painter.setPen(QPen(outlineColor_, outlineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(square(), 8, 8);
}

}  // namespace kuldar
