/*
 * Fills two stacks with buttons built from two lists of infos and keeps one selection across both.
 * Loading has a fixed order: the buttons are built, a layout pass settles their widths, then the
 * titles of each level are brought to a common font size. A rebuild empties the stacks and the
 * button list before it loads again. Taps and selections made in code both end in handlePress,
 * which runs the button's action before it moves the selection.
 */
#include "app/ui/kit/bars/SectionNavViewController.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/bars/LayoutPass.h"
#include "app/ui/kit/bars/NavButton.h"
#include "app/ui/kit/inputs/LabelTrovNative.h"
#include "app/ui/kit/inputs/StringRules.h"

#include <QLabel>

#include <algorithm>

namespace kuldar {

namespace {

// Stands in for a button without a label. As the smallest size of a level wins, one such button
// holds its whole level to 8 or less.
constexpr double sizeWithoutLabel = 8;

double singleLineSize(const NavButton* button) {
    const QLabel* label = button->label();
    if (!label) return sizeWithoutLabel;
    const QString text = StringRules::longerOfTwoWords(label->text());
    return LabelTrovNative::singleLineFontSize(label->font(), text, label->width(), 0, false);
}

}  // namespace

SectionNavViewController::SectionNavViewController(QWidget* parent) : ViewController(parent) {}

QList<NavButton*> SectionNavViewController::navButtons() const {
    QList<NavButton*> buttons;
    // A button destroyed since it was built leaves a null pointer here, which is skipped.
    for (const QPointer<NavButton>& button : navButtons_)
        if (button) buttons.append(button);
    return buttons;
}

void SectionNavViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    loadButtons();
}

void SectionNavViewController::setButtons(const Infos& topLeft, const Infos& bottomRight) {
    topLeftButtons_ = topLeft;
    bottomRightButtons_ = bottomRight;
    reloadButtons();
}

void SectionNavViewController::reloadButtons() {
    for (StackView* stack : {topLeftStackView_.data(), bottomRightStackView_.data()}) {
        if (!stack) continue;
        // The loop walks a separate list of the views, so taking them out of the stack does not
        // disturb it.
        for (QWidget* view : stack->arrangedSubviews()) {
            stack->removeArrangedSubview(view);
            // Later: the button being pressed may be the one that asked for new buttons.
            view->hide();
            view->deleteLater();
        }
    }
    // The old buttons live on until their deferred deletion, so their pointers are not null yet
    // and must be dropped by hand.
    navButtons_.clear();
    loadButtons();
}

void SectionNavViewController::loadButtons() {
    loadList(topLeftButtons_, topLeftStackView_);
    loadList(bottomRightButtons_, bottomRightStackView_);
    // Every title gets its final width before the fonts are measured against it.
    LayoutPass::layoutIfNeeded(this);
    adjustFontSizes(NavButtonLevel::mainNav);
    adjustFontSizes(NavButtonLevel::subNav);
}

void SectionNavViewController::loadList(const Infos& infos, StackView* stack) {
    if (!infos || infos->isEmpty() || !stack) return;
    const int count = static_cast<int>(infos->size());
    for (const NavButtonInfo& info : *infos) {
        auto* button = new NavButton(info);
        // Qt drops the connection when the button or the bar is destroyed, so the captured
        // pointers cannot outlive their objects.
        connect(button, &NavButton::clicked, this, [this, button] { pressedButton(button); });
        stack->addArrangedSubview(button);
        // Must follow addArrangedSubview: the stack ignores a size rule for a view it does not
        // hold.
        addButtonConstraints(button, stack, count);
        navButtons_.append(button);
    }
}

void SectionNavViewController::addButtonConstraints(NavButton*, StackView*, int) {}

void SectionNavViewController::adjustFontSizes(NavButtonLevel level) {
    QList<NavButton*> buttons;
    for (NavButton* button : navButtons())
        if (button->info().navButtonLevel == level) buttons.append(button);
    if (buttons.isEmpty()) return;

    // If three titles fit at 14, 11 and 12 points, all three get 11.
    double smallest = singleLineSize(buttons.first());
    for (const NavButton* button : buttons) smallest = std::min(smallest, singleLineSize(button));

    for (NavButton* button : buttons) {
        QLabel* label = button->label();
        if (!label || label->font().pointSizeF() == smallest) continue;
        label->setFont(TrovFont::boldTitleTrovFontOfSize(smallest));
        // On a narrow strip a title of several words takes one word per line.
        if (!Macros::isIpad() && label->text().contains(QLatin1Char(' ')))
            label->setText(QString(label->text()).replace(QLatin1Char(' '), QLatin1Char('\n')));
    }
}

void SectionNavViewController::pressedButton(QObject* sender) {
    Macros::DebugLog(QStringLiteral("button: ") + (sender ? sender->objectName() : QStringLiteral("none")));
    if (auto* button = qobject_cast<NavButton*>(sender)) handlePress(button);
}

void SectionNavViewController::handlePress(NavButton* button) {
    if (!button) return;
    // The action may rebuild the bar (the old buttons go on the next turn) or close it.
    const NavButtonInfo info = button->info();
    // Both guards turn null if the action destroys the bar or the button; no member may be touched
    // after that.
    const QPointer<SectionNavViewController> self(this);
    const QPointer<NavButton> pressed(button);
    // Runs for buttons that are not selectable too; those leave the current selection as it was.
    if (info.actionBlock) info.actionBlock();
    if (!info.selectable || !self || !pressed) return;
    for (NavButton* each : navButtons()) each->setSelected(false);
    pressed->setSelected(true);
}

void SectionNavViewController::selectButton(const NavButtonInfo& info) {
    for (NavButton* button : navButtons()) {
        if (button->info() == info) {
            handlePress(button);
            // Stop here: the action may have destroyed the bar, and the raw pointers left in the
            // list with it.
            return;
        }
    }
}

}  // namespace kuldar
