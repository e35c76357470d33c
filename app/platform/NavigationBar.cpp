#include "app/platform/NavigationBar.h"

#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/StringTable.h"
#include "app/platform/UINavigationController.h"

#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace kuldar {

namespace {
// A disabled item is drawn at half strength, as the application's other disabled controls are.
// The style's own disabled look greys an image, which leaves a white one on a coloured bar as it is.
constexpr double disabledOpacity = 0.5;

QColor dimmed(QColor color) {
    color.setAlphaF(color.alphaF() * disabledOpacity);
    return color;
}

QPixmap dimmed(const QPixmap& pixmap) {
    QPixmap faded(pixmap.size());
    faded.setDevicePixelRatio(pixmap.devicePixelRatio());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    painter.setOpacity(disabledOpacity);
    painter.drawPixmap(0, 0, pixmap);
    return faded;
}

// Bar images are drawn in the tint colour, keeping their shape.
QIcon tinted(const QIcon& icon, const QColor& tint, const QSize& size) {
    QPixmap pixmap = icon.pixmap(size);
    if (pixmap.isNull()) return icon;
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), tint);
    painter.end();
    QIcon made(pixmap);
    made.addPixmap(dimmed(pixmap), QIcon::Disabled);
    return made;
}

struct Defaults {
    NavigationBarAppearance appearance;
    QColor tint = QColor(0x00, 0x7A, 0xFF);
};

Defaults& defaults() {
    static Defaults shared;
    return shared;
}
}  // namespace

void NavigationBar::setDefaultAppearance(const NavigationBarAppearance& appearance) { defaults().appearance = appearance; }
NavigationBarAppearance NavigationBar::defaultAppearance() { return defaults().appearance; }
void NavigationBar::setDefaultTintColor(const QColor& color) { defaults().tint = color; }
QColor NavigationBar::defaultTintColor() { return defaults().tint; }

QString NavigationBar::plainButtonStyleSheet() {
    return QStringLiteral("QToolButton { border: none; background: transparent; }"
                          "QToolButton:pressed { background: rgba(0, 0, 0, 40); border-radius: 6px; }");
}

NavigationBar::NavigationBar(QWidget* parent)
    : QWidget(parent), appearance_(defaults().appearance), tint_(defaults().tint), title_(new QLabel(this)) {
    setFixedHeight(barHeight);
    title_->setAlignment(Qt::AlignCenter);
    setAppearance(appearance_);
}

void NavigationBar::setAppearance(const NavigationBarAppearance& appearance) {
    appearance_ = appearance;
    title_->setFont(appearance.titleFont);
    rebuild();
    QPalette palette = title_->palette();
    palette.setColor(QPalette::WindowText, appearance.titleColor);
    title_->setPalette(palette);
    update();
    layoutContents();
}

void NavigationBar::setTintColor(const QColor& color) {
    tint_ = color;
    rebuild();
}

void NavigationBar::setItems(NavigationItem* item, NavigationItem* below, std::function<void()> back) {
    disconnect(itemChanged_);
    disconnect(belowChanged_);
    item_ = item;
    below_ = below;
    back_ = std::move(back);
    if (item) itemChanged_ = connect(item, &NavigationItem::changed, this, &NavigationBar::rebuild);
    if (below) belowChanged_ = connect(below, &NavigationItem::changed, this, &NavigationBar::rebuild);
    rebuild();
    update();  // a transparent bar shows the new top screen's ground, not only where items changed
}

QAbstractButton* NavigationBar::makeButton(const QString& text, const QIcon& icon, bool bold) {
    auto* button = new QToolButton(this);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setText(text);
    if (!icon.isNull()) {
        button->setIconSize(QSize(24, 24));
        button->setIcon(tinted(icon, tint_, button->iconSize()));
        button->setToolButtonStyle(text.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
    }
    QFont font = appearance_.itemFont.resolve(button->font());
    if (bold) font.setBold(true);  // a plain item keeps the weight of its font
    button->setFont(font);
    QPalette palette = button->palette();
    const QColor textColor = appearance_.itemTitleColor.isValid() ? appearance_.itemTitleColor : tint_;
    palette.setColor(QPalette::ButtonText, textColor);
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, dimmed(textColor));
    button->setPalette(palette);
    // The style's raised hover panel is drawn in the palette's light button colour, which hides a
    // white icon on a coloured bar: the pointer shows as a faint wash of the item's own colour.
    const auto wash = [&textColor](int alpha) {
        return QStringLiteral("rgba(%1, %2, %3, %4)").arg(textColor.red()).arg(textColor.green()).arg(textColor.blue()).arg(alpha);
    };
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 6px; background: transparent; }"
                                         "QToolButton:hover { background: %1; } QToolButton:pressed { background: %2; }")
                              .arg(wash(40), wash(80)));
    button->setFixedHeight(barHeight - 6);
    made_.append(button);
    return button;
}

QWidget* NavigationBar::widgetFor(BarButtonItem* item) {
    switch (item->kind()) {
    case BarButtonItem::Kind::Widget:
        if (QWidget* widget = item->customWidget()) {
            widget->setParent(this);
            return widget;
        }
        return nullptr;
    case BarButtonItem::Kind::FixedSpace: {
        auto* gap = new QWidget(this);
        gap->setFixedSize(item->width(), 1);
        made_.append(gap);
        return gap;
    }
    case BarButtonItem::Kind::Text:
    case BarButtonItem::Kind::Image: break;
    }
    QAbstractButton* button = makeButton(item->title(), item->icon(), item->style() == BarButtonItem::Style::Done);
    button->setEnabled(item->isEnabled());
    if (!item->accessibilityLabel().isEmpty()) {
        button->setAccessibleName(item->accessibilityLabel());
        button->setToolTip(item->accessibilityLabel());
    }
    connect(button, &QAbstractButton::clicked, item, &BarButtonItem::trigger);
    // Whoever anchors something at the item (a popover) finds its button by this.
    button->setProperty(BarButtonItem::viewPropertyName, QVariant::fromValue(static_cast<QObject*>(item)));
    return button;
}

// Buttons are made anew for every change; widgets of the screens' own are only hidden when their
// item leaves the bar, since their screen owns them.
void NavigationBar::rebuild() {
    for (QWidget* widget : std::as_const(left_)) widget->hide();
    for (QWidget* widget : std::as_const(right_)) widget->hide();
    if (titleView_) titleView_->hide();
    qDeleteAll(made_);
    made_.clear();
    left_.clear();
    right_.clear();
    backButton_ = nullptr;
    titleView_ = nullptr;
    if (!item_) {
        title_->clear();
        return;
    }
    if (below_ && !item_->hidesBackButton() && item_->leftItems().isEmpty()) {
        BarButtonItem* look = below_->backItem();
        const QString text = look ? look->title() : (below_->title().isEmpty() ? localized(QStringLiteral("Back")) : below_->title());
        const QIcon indicator = look && !look->icon().isNull() ? look->icon() : appearance_.backIndicatorImage;
        backButton_ = makeButton(indicator.isNull() ? QStringLiteral("\u2039 ") + text : text, indicator, false);
        connect(backButton_, &QAbstractButton::clicked, this, [this] { if (back_) back_(); });
    }
    for (BarButtonItem* item : item_->leftItems())
        if (QWidget* widget = widgetFor(item)) left_.append(widget);
    for (BarButtonItem* item : item_->rightItems())
        if (QWidget* widget = widgetFor(item)) right_.append(widget);
    titleView_ = item_->titleView();
    if (titleView_) titleView_->setParent(this);
    title_->setText(titleView_ ? QString() : item_->title());
    title_->setVisible(!titleView_);
    layoutContents();
    for (QWidget* widget : std::as_const(left_)) widget->show();
    for (QWidget* widget : std::as_const(right_)) widget->show();
    if (backButton_) backButton_->show();
    if (titleView_) titleView_->show();
}

// Leading items from the leading edge, trailing items from the trailing edge, the title centred
// on the bar within the room left between them.
void NavigationBar::layoutContents() {
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    auto sizeOf = [](QWidget* widget) {
        QSize size = widget->sizeHint().isValid() ? widget->sizeHint() : widget->size();
        size = size.expandedTo(widget->minimumSize()).boundedTo(widget->maximumSize());
        return QSize(size.width(), std::min(size.height(), int(barHeight)));
    };
    auto place = [&](QWidget* widget, int& edge, bool fromLeft) {
        const QSize size = sizeOf(widget);
        const int x = fromLeft ? edge : edge - size.width();
        widget->setGeometry(x, (barHeight - size.height()) / 2, size.width(), size.height());
        edge = fromLeft ? edge + size.width() + itemSpacing : edge - size.width() - itemSpacing;
    };
    int leading = rtl ? width() - sideMargin : sideMargin;
    int trailing = rtl ? sideMargin : width() - sideMargin;
    if (backButton_) place(backButton_, leading, !rtl);
    for (QWidget* widget : std::as_const(left_)) place(widget, leading, !rtl);
    for (QWidget* widget : std::as_const(right_)) place(widget, trailing, rtl);
    const int leftEdge = rtl ? trailing : leading;
    const int rightEdge = rtl ? leading : trailing;
    QWidget* title = titleView_ ? titleView_.data() : title_;
    const int half = std::max(0, std::min(width() / 2 - leftEdge, rightEdge - width() / 2));
    const QSize wanted = sizeOf(title);
    const int titleWidth = std::min(wanted.width(), half * 2);
    const int titleHeight = wanted.height();
    title->setGeometry(width() / 2 - titleWidth / 2, (barHeight - titleHeight) / 2, titleWidth, titleHeight);
}

// A transparent bar shows the top screen's own background, as if the screen reached under the
// bar (the screens of a stack are laid out below it), rather than the stack's.
void NavigationBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (appearance_.backgroundColor.isValid() && appearance_.backgroundColor.alpha() > 0) {
        painter.fillRect(rect(), appearance_.backgroundColor);
        return;
    }
    const auto* stack = qobject_cast<const UINavigationController*>(parentWidget());
    const ViewController* top = stack ? stack->topViewController() : nullptr;
    if (top && top->autoFillBackground()) painter.fillRect(rect(), top->palette().color(top->backgroundRole()));
}

void NavigationBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutContents();
}

}  // namespace kuldar
