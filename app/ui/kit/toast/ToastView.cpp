/*
 * Draws a toast as a rounded box with image, title and message, and can carry one action button.
 * fitTo() has to run before painting: it stores the window size that paintEvent() passes to
 * ToastLayout::compute() again, so the box and its contents come from the same figures.
 * setAction() works before or after that, refitting once a size is known.
 */
#include "app/ui/kit/toast/ToastView.h"

#include "app/ui/kit/toast/ToastLayout.h"

#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include <algorithm>

namespace kuldar {

ToastView::ToastView(QString message, QString title, QImage image, ToastStyle style)
    : message_(std::move(message)), title_(std::move(title)), image_(std::move(image)), style_(std::move(style)) {
    setObjectName(QStringLiteral("toast"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void ToastView::setOpacity(double opacity) {
    opacity_ = opacity;
    update();
}

void ToastView::fitTo(QSize window) {
    window_ = window;
    QSize size = ToastLayout::compute(message_, title_, !image_.isNull(), style_, window).size;
    if (action_) {
        const QSize button = action_->sizeHint();
        action_->resize(button);
        action_->move(size.width(), std::max(0, (size.height() - button.height()) / 2));
        // The layout's width already ends in padding, so the button starts there. A layout of 200
        // by 40 with a button of 60 by 30 and padding 10 becomes 270 by 50.
        size = QSize(size.width() + button.width() + style_.horizontalPadding,
                     std::max(size.height(), button.height() + 2 * style_.verticalPadding));
        // The height may just have grown, so the button is centred again: at y 10 in that example,
        // where the first move gave 5.
        action_->move(action_->x(), (size.height() - button.height()) / 2);
    }
    resize(size);
}

void ToastView::setAction(const QString& title, std::function<void()> handler) {
    delete action_;
    auto* button = new QPushButton(title, this);
    button->setObjectName(QStringLiteral("toastAction"));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(style_.titleFont);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 6px; padding: 4px 10px; }")
                              .arg(style_.titleColor.name()));
    // Calling an empty std::function throws, so a button without a handler simply does nothing.
    connect(button, &QPushButton::clicked, this, [handler = std::move(handler)] {
        if (handler) handler();
    });
    action_ = button;
    // A widget transparent to the mouse keeps events from its children too, so the button could
    // not be clicked otherwise.
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    if (!window_.isEmpty()) fitTo(window_);
}

void ToastView::paintEvent(QPaintEvent*) {
    // The stored window size is used, not rect(), which includes the room added for the button.
    const ToastLayout layout = ToastLayout::compute(message_, title_, !image_.isNull(), style_, window_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(opacity_);
    QPainterPath box;
    box.addRoundedRect(QRectF(rect()), style_.cornerRadius, style_.cornerRadius);
    painter.fillPath(box, style_.backgroundColor);
    if (!layout.image.isEmpty()) {
        // The image keeps its proportions: 200 by 100 in an 80 by 80 place is drawn 80 by 40,
        // centred.
        const QSize fitted = image_.size().scaled(layout.image.size(), Qt::KeepAspectRatio);
        QRect target(QPoint(0, 0), fitted);
        target.moveCenter(layout.image.center());
        painter.drawImage(target, image_);
    }
    if (!layout.title.isEmpty()) {
        painter.setFont(style_.titleFont);
        painter.setPen(style_.titleColor);
        // Word wrap is also what the text was measured with, so the lines break where the layout
        // expected.
        painter.drawText(layout.title, int(style_.titleAlignment) | Qt::TextWordWrap, title_);
    }
    if (!layout.message.isEmpty()) {
        painter.setFont(style_.messageFont);
        painter.setPen(style_.messageColor);
        painter.drawText(layout.message, int(style_.messageAlignment) | Qt::TextWordWrap, message_);
    }
}

}  // namespace kuldar
