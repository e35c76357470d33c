/*
 * Lays out, paints and hit-tests a row of equally wide tabs. Painting, clicks and the content
 * width all go through tabRect, so the tab that is drawn and the area that answers a click stay
 * the same. A click only reports the tab's index to the callback; the selection moves when
 * setSelectedIndex is called. Titles have to be set before a tab is selected, as an index beyond
 * them is ignored.
 */
#include "app/platform/PageMenuBar.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace kuldar {

PageMenuBar::PageMenuBar(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent, false); }

void PageMenuBar::setTitles(const QStringList& titles) {
    titles_ = titles;
    // Keeps the selection on an existing tab: with tab 4 selected and three new titles it becomes
    // 2. The inner max keeps the upper bound at 0 for an empty list, since clamp needs a range
    // that is not reversed.
    selected_ = std::clamp(selected_, 0, std::max(0, int(titles_.size()) - 1));
    update();
}

void PageMenuBar::setOptions(const PageMenuOptions& options, double menuWidth) {
    options_ = options;
    menuWidth_ = menuWidth;
    setFont(options.menuItemFont);
    update();
}

void PageMenuBar::setSelectedIndex(int index) {
    if (index < 0 || index >= titles_.size()) return;
    selected_ = index;
    update();
}

double PageMenuBar::firstTabX(const PageMenuOptions& options, double menuWidth, int count) {
    const double margin = options.menuMargin;
    if (!options.centerMenuItems || count <= 0) return margin;
    // Three tabs of 111 with margins of 15 in a width of 600 leave 237, so the first starts at
    // 118.5. In a width of 300 the spare is negative and the start falls back to the margin, 15.
    const double spare = menuWidth - count * options.menuItemWidth - (count - 1) * margin;
    return std::max(0.0, spare / 2 - margin) + margin;
}

QRectF PageMenuBar::tabRect(int index) const {
    const double x = firstTabX(options_, menuWidth_, int(titles_.size())) + index * (options_.menuItemWidth + options_.menuMargin);
    return {x, 0, options_.menuItemWidth, options_.menuHeight};
}

QString PageMenuBar::shownTitle(int index) const {
    return QFontMetrics(options_.menuItemFont).elidedText(titles_.value(index), Qt::ElideRight, int(tabRect(index).width()));
}

double PageMenuBar::contentWidth() const {
    if (titles_.isEmpty()) return menuWidth_;
    return std::max(menuWidth_, tabRect(int(titles_.size()) - 1).right() + options_.menuMargin);
}

void PageMenuBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), options_.scrollMenuBackgroundColor);
    painter.setFont(options_.menuItemFont);
    for (int index = 0; index < titles_.size(); ++index) {
        const QRectF tab = tabRect(index);
        painter.setPen(index == selected_ ? options_.selectedMenuItemLabelColor : options_.unselectedMenuItemLabelColor);
        painter.drawText(tab, Qt::AlignCenter, shownTitle(index));
    }
    if (options_.addBottomMenuHairline) painter.fillRect(QRectF(0, height() - 1, width(), 1), options_.bottomMenuHairlineColor);
    if (titles_.isEmpty()) return;
    // Painted after the hairline, so the indicator covers it where they overlap.
    const QRectF selected = tabRect(selected_);
    const double indicator = options_.selectionIndicatorHeight;
    painter.fillRect(QRectF(selected.x(), options_.menuHeight - indicator, selected.width(), indicator),
                     options_.selectionIndicatorColor);
}

void PageMenuBar::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    // A release in the margin between two tabs matches none and reports nothing.
    for (int index = 0; index < titles_.size(); ++index)
        if (tabRect(index).contains(at)) {
            if (pressed_) pressed_(index);
            return;
        }
}

}  // namespace kuldar
