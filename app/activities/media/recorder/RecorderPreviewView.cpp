/*
 * Keeps the newest frame and a line of text, and paints both from scratch on every paint event.
 * The setters only store their value and ask for a repaint, so frames that arrive faster than the
 * view paints simply replace each other.
 */
#include "app/activities/media/recorder/RecorderPreviewView.h"

#include "app/ui/kit/base/TrovFont.h"

#include <QPainter>

namespace kuldar {

RecorderPreviewView::RecorderPreviewView(QWidget* parent) : QWidget(parent) {
    // Qt no longer clears the view first, so paintEvent must cover all of it; the black fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void RecorderPreviewView::setFrame(const QImage& frame) {
    frame_ = frame;
    update();
}

void RecorderPreviewView::setMessage(const QString& message) {
    message_ = message;
    update();
}

void RecorderPreviewView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!frame_.isNull()) {
        // A 1920x1080 frame in an 800x800 view becomes about 1422x800 and starts at x = -311, so
        // both sides are cut equally.
        const QSizeF filled = QSizeF(frame_.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(QPointF((width() - filled.width()) / 2, (height() - filled.height()) / 2), filled);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, frame_);
    }
    if (message_.isEmpty()) return;
    painter.setPen(Qt::white);
    painter.setFont(TrovFont::regularTrovFontOfSize(18));
    painter.drawText(rect().adjusted(24, 0, -24, 0), Qt::AlignCenter | Qt::TextWordWrap, message_);
}

}  // namespace kuldar
