/*
 * Builds an alert or action sheet from plain widgets and serves as its own transitioning delegate.
 * Actions are collected first; viewDidLoad() then lays them out in cards, colours them and
 * measures the preferred size. Style and device idiom choose between three forms: a centred alert,
 * a sheet at the bottom on a phone, and an anchored popover on a tablet. A button, the Escape key
 * and a click outside all leave through choose(), which dismisses once and runs the handler
 * afterwards.
 */
#include "app/platform/UIAlertController.h"

#include "app/platform/AlertPresentationController.h"
#include "app/platform/CoverVerticalAnimator.h"
#include "app/platform/CrossDissolveAnimator.h"
#include "app/platform/Window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>

namespace kuldar {

// The system's colours for alerts, in each interface style.
struct UIAlertController::Palette {
    QColor card;
    QColor title;
    QColor message;
    QColor separator;
    QColor tint;
    QColor destructive;
    QColor disabled;
    QColor pressed;

    // The message is grey in a sheet, but has the title's colour in an alert.
    static Palette of(InterfaceStyle style, bool sheet) {
        if (style == InterfaceStyle::Dark)
            return {QColor(44, 44, 46), Qt::white, sheet ? QColor(141, 141, 147) : QColor(Qt::white),
                    QColor(84, 84, 88, 153), QColor(10, 132, 255), QColor(255, 69, 58), QColor(255, 255, 255, 77),
                    QColor(255, 255, 255, 26)};
        return {QColor(247, 247, 247), Qt::black, sheet ? QColor(138, 138, 142) : QColor(Qt::black), QColor(60, 60, 67, 74),
                QColor(0, 122, 255), QColor(255, 59, 48), QColor(0, 0, 0, 64), QColor(0, 0, 0, 20)};
    }
};

namespace {

// A rounded card of one colour; the alert's content lies on it.
class AlertCard : public QWidget {
public:
    using QWidget::QWidget;
    // Set by applyColors(), which must also call update() because a plain field triggers no
    // repaint.
    QColor color;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), UIAlertController::cornerRadius, UIAlertController::cornerRadius);
        painter.fillPath(shape, color);
    }
};

// A full-width action: its title in the middle, a light wash while pressed.
class AlertButton : public QAbstractButton {
public:
    AlertButton(int height, QWidget* parent) : QAbstractButton(parent) {
        setFixedHeight(height);
        // Keyboard focus stays with the controller, whose keyPressEvent() handles Escape.
        setFocusPolicy(Qt::NoFocus);
    }
    QColor textColor;
    QColor disabledColor;
    QColor pressedColor;

    // Leaves 16 pixels on each side of the title; updatePreferredSize() widens a popover by this
    // hint. The height is valid from the start because the constructor fixes it.
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(text()) + 32, height()}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The wash goes down first so that the title is drawn over it.
        if (isDown()) painter.fillRect(rect(), pressedColor);
        painter.setPen(isEnabled() ? textColor : disabledColor);
        painter.setFont(font());
        // Shortens in the middle, so the start and end of a long title stay readable. A title 200
        // pixels wide fits a button of 216 and is shortened in a narrower one.
        const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, width() - 16);
        painter.drawText(rect(), Qt::AlignCenter, shown);
    }
};

// Keeps the family of the application's font and changes only size and weight.
QFont systemFont(double pointSize, QFont::Weight weight) {
    QFont font = QApplication::font();
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    return font;
}

QWidget* separator(QWidget* parent, bool vertical) {
    auto* line = new QWidget(parent);
    // The line is nothing but its filled background, whose colour applyColors() sets through the
    // palette.
    line->setAutoFillBackground(true);
    if (vertical) line->setFixedWidth(1);
    else line->setFixedHeight(1);
    return line;
}

}  // namespace

UIAlertController* UIAlertController::alertControllerWithTitle(const QString& title, const QString& message, Style style) {
    return new UIAlertController(title, message, style);
}

UIAlertController::UIAlertController(const QString& title, const QString& message, Style style, QWidget* parent)
    : ViewController(parent), message_(message), style_(style) {
    setTitle(title);
    // The custom style together with this object as delegate brings the questions about placement
    // and animation to the methods at the end of the class.
    setModalPresentationStyle(PresentationStyle::Custom);
    setTransitioningDelegate(this);
}

void UIAlertController::addAction(const UIAlertActionPtr& action) {
    // The buttons are built once, when the view loads, so a later action would have none and is
    // dropped, as is a null one.
    if (action && !isViewLoaded()) actions_.append(action);
}

// Layout, size, placement and animation each ask this anew, so the idiom must not change while an
// alert is in use.
bool UIAlertController::isPopoverSheet() const { return style_ == Style::ActionSheet && Device::isPad(); }

UIAlertActionPtr UIAlertController::cancelAction() const {
    // The first cancel action counts; shownActions() leaves out any further ones.
    for (const UIAlertActionPtr& action : actions_)
        if (action->style() == UIAlertAction::Style::Cancel) return action;
    return nullptr;
}

// The actions in the main card: the cancel action last (left of two in an alert), and in a sheet
// not at all (a popover shows none, a phone's sheet gives it a card of its own).
QList<UIAlertActionPtr> UIAlertController::shownActions() const {
    QList<UIAlertActionPtr> shown;
    for (const UIAlertActionPtr& action : actions_)
        if (action->style() != UIAlertAction::Style::Cancel) shown.append(action);
    const UIAlertActionPtr cancel = cancelAction();
    if (cancel && style_ == Style::Alert) {
        // With one other action the order is Cancel, OK; with two it is A, B, Cancel; a cancel
        // action alone is simply the only button.
        if (shown.size() == 1) shown.prepend(cancel);
        else shown.append(cancel);
    }
    return shown;
}

// Compares by address, and gives null for an action that has no button, such as the cancel action
// of a popover.
QAbstractButton* UIAlertController::buttonForAction(const UIAlertAction* action) const {
    for (const auto& [shown, button] : buttons_)
        if (shown == action) return button;
    return nullptr;
}

// Only AlertCard objects may enter cards_, because applyColors() casts each entry to that type
// without a check.
QWidget* UIAlertController::makeCard(QWidget* parent) {
    auto* card = new AlertCard(parent);
    cards_.append(card);
    return card;
}

QAbstractButton* UIAlertController::makeButton(const UIAlertActionPtr& action, QWidget* parent) {
    auto* button = new AlertButton(style_ == Style::Alert ? buttonHeight : sheetButtonHeight, parent);
    button->setText(action->title());
    // Title and enabled state are read here once; a change to the action after the view has loaded
    // does not reach the button.
    button->setEnabled(action->isEnabled());
    const bool bold = action->style() == UIAlertAction::Style::Cancel;
    button->setFont(systemFont(style_ == Style::Alert ? 17 : 20, bold ? QFont::DemiBold : QFont::Normal));
    // The lambda holds a shared pointer, so the action lives as long as the connection.
    connect(button, &QAbstractButton::clicked, this, [this, action] { choose(action); });
    // The plain pointer stays valid because actions_ also holds the action. applyColors() relies
    // on each button here being an AlertButton.
    buttons_.append({action.get(), button});
    return button;
}

void UIAlertController::buildHeader(QVBoxLayout* card) {
    // The card's layout then stays empty, which tells buildButtons() to draw no line above the
    // first button.
    if (title().isEmpty() && message_.isEmpty()) return;
    auto* header = new QVBoxLayout;
    header->setContentsMargins(16, style_ == Style::Alert ? 19 : 14, 16, style_ == Style::Alert ? 19 : 14);
    header->setSpacing(style_ == Style::Alert ? 4 : 2);
    const bool sheet = style_ == Style::ActionSheet;
    if (!title().isEmpty()) {
        titleLabel_ = new QLabel(title(), this);
        titleLabel_->setFont(systemFont(sheet ? 13 : 17, QFont::DemiBold));
        header->addWidget(titleLabel_);
    }
    if (!message_.isEmpty()) {
        messageLabel_ = new QLabel(message_, this);
        messageLabel_->setFont(systemFont(13, QFont::Normal));
        header->addWidget(messageLabel_);
    }
    // Either label may be absent, since an alert can have only a title or only a message.
    for (QLabel* label : {titleLabel_, messageLabel_}) {
        if (!label) continue;
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
    }
    // Adding this layout to the card's also moves the labels from the controller to the card, as
    // Qt layouts reparent their widgets.
    card->addLayout(header);
}

void UIAlertController::buildButtons(QVBoxLayout* card, const QList<UIAlertActionPtr>& actions, bool sideBySide) {
    // The layout must already be installed on its card, otherwise there is no parent to give the
    // buttons.
    QWidget* parent = card->parentWidget();
    if (sideBySide) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        // Equal stretch on both buttons divides the row evenly around the line.
        row->addWidget(makeButton(actions.at(0), parent), 1);
        separators_.append(separator(parent, true));
        row->addWidget(separators_.last());
        row->addWidget(makeButton(actions.at(1), parent), 1);
        // The row is not in the card yet, so the count still tells whether there is a header to
        // separate from.
        if (card->count() > 0) {
            separators_.append(separator(parent, false));
            card->addWidget(separators_.last());
        }
        card->addLayout(row);
        return;
    }
    for (int i = 0; i < actions.size(); ++i) {
        // A line goes above each button except one that opens the card: three actions get three
        // lines below a header and two without one.
        if (i > 0 || card->count() > 0) {
            separators_.append(separator(parent, false));
            card->addWidget(separators_.last());
        }
        card->addWidget(makeButton(actions.at(i), parent));
    }
}

void UIAlertController::viewDidLoad() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // This gap shows only in a phone's sheet, where the cancel action has a second card.
    outer->setSpacing(sheetMargin);
    QWidget* main = makeCard(this);
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    buildHeader(mainLayout);
    const QList<UIAlertActionPtr> shown = shownActions();
    // Exactly two buttons stand side by side, and only in an alert; a sheet with two actions still
    // stacks them.
    buildButtons(mainLayout, shown, style_ == Style::Alert && shown.size() == 2);
    outer->addWidget(main);
    if (style_ == Style::ActionSheet && !isPopoverSheet()) {
        if (const UIAlertActionPtr cancel = cancelAction()) {
            QWidget* cancelCard = makeCard(this);
            auto* cancelLayout = new QVBoxLayout(cancelCard);
            cancelLayout->setContentsMargins(0, 0, 0, 0);
            cancelLayout->addWidget(makeButton(cancel, cancelCard));
            outer->addWidget(cancelCard);
        }
    }
    // Both calls need the finished widgets: colours go to the collected cards, lines and buttons,
    // and the size is measured from the complete layout.
    applyColors();
    updatePreferredSize();
}

void UIAlertController::updatePreferredSize() {
    int width = style_ == Style::Alert ? alertWidth : sheetWidth;
    // A phone's sheet spans the window less a margin on each side, and never goes below zero;
    // without a key window it keeps sheetWidth.
    if (style_ == Style::ActionSheet && !isPopoverSheet())
        if (const Window* key = Window::keyWindow()) width = std::max(0, key->width() - 2 * sheetMargin);
    // A popover grows to show its longest action whole (the desktop's fonts run wider), within
    // the window.
    if (isPopoverSheet()) {
        for (const QAbstractButton* button : findChildren<QAbstractButton*>()) width = std::max(width, button->sizeHint().width());
        // The inner maximum keeps the limit from falling below sheetWidth, so a narrow window does
        // not squeeze the popover under its normal width.
        if (const Window* key = Window::keyWindow()) width = std::min(width, std::max(sheetWidth, key->width() - 2 * sheetMargin));
    }
    QLayout* content = layout();
    // Wrapped labels make the height depend on the width, so it is asked for the width just
    // settled; without labels the plain size hint is enough.
    const int height = content->hasHeightForWidth() ? content->totalHeightForWidth(width) : content->totalSizeHint().height();
    setPreferredContentSize(QSize(width, height));
}

void UIAlertController::applyColors() {
    const Palette colors = Palette::of(traitCollection().userInterfaceStyle, style_ == Style::ActionSheet);
    // Cards paint themselves; around them the screen shows what lies below (the popover's own
    // edge in a popover).
    setAutoFillBackground(false);
    setPalette(QPalette(colors.card));
    for (QWidget* card : std::as_const(cards_)) {
        static_cast<AlertCard*>(card)->color = colors.card;
        card->update();
    }
    for (QWidget* line : std::as_const(separators_)) line->setPalette(QPalette(colors.separator));
    // name() drops the alpha value, which loses nothing here because the title and message colours
    // are opaque in both styles.
    if (titleLabel_) titleLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.title.name()));
    if (messageLabel_) messageLabel_->setStyleSheet(QStringLiteral("color: %1;").arg(colors.message.name()));
    for (const auto& [action, button] : std::as_const(buttons_)) {
        auto* shown = static_cast<AlertButton*>(button);
        // A cancel action gets the ordinary tint and stands out by its bolder font alone. For a
        // disabled button the paint code uses disabledColor instead.
        shown->textColor = action->style() == UIAlertAction::Style::Destructive ? colors.destructive : colors.tint;
        shown->disabledColor = colors.disabled;
        shown->pressedColor = colors.pressed;
        shown->update();
    }
}

// The keys come here while it is shown, not to the screen below (an editor page kept them).
void UIAlertController::viewDidAppear(bool animated) {
    ViewController::viewDidAppear(animated);
    setFocusPolicy(Qt::StrongFocus);
    setFocus(Qt::PopupFocusReason);
}

void UIAlertController::keyPressEvent(QKeyEvent* event) {
    // Escape closes a sheet even without a cancel action, and choose() then gets null and only
    // dismisses. An alert without one must be answered by a button, so the key goes on to the base
    // class.
    if (event->key() == Qt::Key_Escape && (style_ == Style::ActionSheet || cancelAction())) {
        choose(cancelAction());
        return;
    }
    ViewController::keyPressEvent(event);
}

void UIAlertController::traitCollectionDidChange(const TraitCollection&) {
    // Before loading there is nothing to colour, and viewDidLoad() reads the current style itself.
    if (isViewLoaded()) applyColors();
}

void UIAlertController::choose(const UIAlertActionPtr& action) {
    // Further clicks or keys during the dismissal animation end here, so only the first choice
    // counts and one handler runs.
    if (chosen_) return;
    chosen_ = true;
    // The callback captures the action and not the controller, so it does not depend on the
    // controller still existing when the dismissal is done.
    dismiss(true, [action] {
        if (action && action->handler()) action->handler()(*action);
    });
}

void UIAlertController::outsideClicked() {
    // An alert demands an answer, while a click beside a sheet counts as its cancel action, or as
    // a plain dismissal when it has none.
    if (style_ == Style::Alert) return;
    choose(cancelAction());
}

std::unique_ptr<PresentationController> UIAlertController::presentationController(ViewController* presented,
                                                                                  ViewController* presenting,
                                                                                  ViewController*) {
    // The pieces below fit this alert only; null leaves any other screen with the defaults of its
    // style.
    if (presented != this) return nullptr;
    using Placement = AlertPresentationController::Placement;
    const Placement placement =
        style_ == Style::Alert ? Placement::Centred : (isPopoverSheet() ? Placement::Anchored : Placement::Bottom);
    return std::make_unique<AlertPresentationController>(this, presenting, placement);
}

std::unique_ptr<TransitionAnimator> UIAlertController::animatorForPresentation(ViewController* presented, ViewController*,
                                                                               ViewController*) {
    if (presented != this) return nullptr;
    // The same test that places a sheet at the bottom picks its animator; alerts and popovers
    // share the other one.
    if (style_ == Style::ActionSheet && !isPopoverSheet()) return std::make_unique<CoverVerticalAnimator>();
    return std::make_unique<CrossDissolveAnimator>();
}

std::unique_ptr<TransitionAnimator> UIAlertController::animatorForDismissal(ViewController* dismissed) {
    // Sharing the choice makes an alert leave with the same kind of animator it came with. The two
    // nulls are fine because that method ignores these arguments.
    return animatorForPresentation(dismissed, nullptr, nullptr);
}

}  // namespace kuldar
