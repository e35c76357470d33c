/*
 * Builds the coach mark overlay's widgets and works out where its close button and text go. The
 * factory that registerNib registers makes a fresh overlay on each call and hands its parts over
 * through setOutlets, without placing them itself. The frame functions keep no state: textWidth
 * limits the width, and textFrame takes a text size already known and picks a spot beside the
 * highlighted region.
 */
#include "app/ui/popups/coachmark/ShowcaseOverlayLayout.h"

#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayView.h"
#include "app/platform/StringTable.h"

#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

QLabel* whiteLabel(QWidget* parent, const QFont& font) {
    auto* label = new QLabel(parent);
    label->setFont(font);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(palette);
    return label;
}

}  // namespace

void ShowcaseOverlayLayout::registerNib() {
    Nib::registerNib(ShowcaseOverlayView::nibName, [](QObject*) {
        // The overlay has no parent here; the text box and close button are its children and are
        // deleted with it.
        auto* overlay = new ShowcaseOverlayView;
        auto* textBox = new QWidget(overlay);
        auto* column = new QVBoxLayout(textBox);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(8);
        QLabel* title = whiteLabel(textBox, TrovFont::boldTitleTrovFontOfSize(24));
        QLabel* body = whiteLabel(textBox, TrovFont::regularTrovFontOfSize(18));
        column->addWidget(title);
        column->addWidget(body);
        auto* close = new Button(overlay);
        close->setImage(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("xmark.circle.fill"))));
        close->setTintColor(QColor(Qt::white));
        close->setAccessibleName(localized(QStringLiteral("Close")));
        overlay->setOutlets(title, body, close, textBox);
        return QList<QObject*>{overlay};
    });
}

QRect ShowcaseOverlayLayout::closeButtonFrame(const QRect& bounds) {
    // QRect's right() is one less than left plus width, hence the 1: bounds from 0 with width 800
    // give 799, while the edge is at 800.
    return QRect(bounds.right() + 1 - edgeMargin - closeButtonSize, bounds.top() + edgeMargin, closeButtonSize, closeButtonSize);
}

int ShowcaseOverlayLayout::textWidth(const QRect& bounds) {
    // Bounds narrower than both margins give 0, not a negative width.
    return std::max(0, std::min(maximumTextWidth, bounds.width() - 2 * edgeMargin));
}

QRect ShowcaseOverlayLayout::textFrame(const QRect& bounds, const QRectF& region, const QSize& size) {
    const QRectF inner = QRectF(bounds).adjusted(edgeMargin, edgeMargin, -edgeMargin, -edgeMargin);
    // An empty region keeps this centred position.
    QPointF origin(bounds.center().x() + 0.5 - size.width() / 2.0, bounds.center().y() + 0.5 - size.height() / 2.0);
    if (!region.isEmpty()) {
        const double roomBelow = bounds.bottom() + 1 - edgeMargin - regionGap - region.bottom();
        const double roomAbove = region.top() - regionGap - edgeMargin - bounds.top();
        const double roomRight = bounds.right() + 1 - edgeMargin - regionGap - region.right();
        const double roomLeft = region.left() - regionGap - edgeMargin - bounds.left();
        // Equal room counts as below. With a margin of 20 and a gap of 10, say, a region from 100
        // to 200 in bounds 600 high has 370 below and 70 above, so below is chosen.
        const bool below = roomBelow >= roomAbove;
        // A tall region (a toolbox along the window's side) leaves no room above or below: the
        // text clamped into the window would lie over the region and the bar above it.
        if (std::max(roomBelow, roomAbove) < size.height() && std::max(roomRight, roomLeft) >= size.width()) {
            origin = QPointF(roomRight >= roomLeft ? region.right() + regionGap : region.left() - regionGap - size.width(),
                             region.center().y() - size.height() / 2.0);
        } else {
            origin = QPointF(region.center().x() - size.width() / 2.0,
                             below ? region.bottom() + regionGap : region.top() - regionGap - size.height());
        }
    }
    // The inner max keeps the upper bound from falling under the lower one, which std::clamp does
    // not allow. Text too large for the inner area starts at its left or top edge and runs over
    // the far side.
    origin.setX(std::clamp(origin.x(), inner.left(), std::max(inner.left(), inner.right() - size.width())));
    origin.setY(std::clamp(origin.y(), inner.top(), std::max(inner.top(), inner.bottom() - size.height())));
    return QRect(QPoint(static_cast<int>(std::lround(origin.x())), static_cast<int>(std::lround(origin.y()))), size);
}

}  // namespace kuldar
