/*
 * Builds the items of a navigation bar and reports their changes. The public factories set only
 * the fields their kind uses, and the setters emit changed() when a value really differs, so that
 * a listener can refresh. trigger() is the common way to run an item, and view() leads back from
 * an item to the widget showing it.
 */
#include "app/platform/BarButtonItem.h"

#include <QApplication>
#include <QWidget>

namespace kuldar {

BarButtonItem* BarButtonItem::button(Kind kind, const QString& title, const QIcon& icon, Action action, Style style,
                                     QObject* parent) {
    // Without a parent the caller owns the item and has to delete it.
    auto* item = new BarButtonItem(kind, parent);
    item->title_ = title;
    item->icon_ = icon;
    item->action_ = std::move(action);
    item->style_ = style;
    return item;
}

BarButtonItem* BarButtonItem::text(const QString& title, Action action, Style style, QObject* parent) {
    return button(Kind::Text, title, QIcon(), std::move(action), style, parent);
}

BarButtonItem* BarButtonItem::image(const QIcon& icon, Action action, Style style, QObject* parent) {
    return button(Kind::Image, QString(), icon, std::move(action), style, parent);
}

BarButtonItem* BarButtonItem::widget(QWidget* widget, QObject* parent) {
    auto* item = new BarButtonItem(Kind::Widget, parent);
    item->widget_ = widget;
    return item;
}

BarButtonItem* BarButtonItem::fixedSpace(int width, QObject* parent) {
    auto* item = new BarButtonItem(Kind::FixedSpace, parent);
    item->width_ = width;
    return item;
}

void BarButtonItem::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    emit changed();
}

void BarButtonItem::setTitle(const QString& title) {
    if (title_ == title) return;
    title_ = title;
    emit changed();
}

void BarButtonItem::setAccessibilityLabel(const QString& label) {
    if (accessibilityLabel_ == label) return;
    accessibilityLabel_ = label;
    emit changed();
}

void BarButtonItem::trigger() {
    // A disabled item does nothing: neither the signal nor the action goes out.
    if (!enabled_) return;
    // Receivers of the signal run before the item's own action.
    emit triggered();
    if (action_) action_();
}

QWidget* BarButtonItem::view() const {
    // Null once the widget has been destroyed, as widget_ is a QPointer.
    if (kind_ == Kind::Widget) return widget_;
    // Searches all widgets of the application for one whose property points at this item, so the
    // cost grows with their number.
    for (QWidget* widget : QApplication::allWidgets())
        if (widget->property(viewPropertyName).value<QObject*>() == static_cast<const QObject*>(this)) return widget;
    return nullptr;
}

}  // namespace kuldar
