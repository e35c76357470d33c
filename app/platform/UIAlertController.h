#pragma once

#include "app/platform/TransitioningDelegate.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/ViewController.h"

#include <QList>

class QAbstractButton;
class QLabel;
class QVBoxLayout;

namespace kuldar {

// The system's own alert and action sheet, for the few places that want the platform's look
// rather than the application's alert card: a title, a message and a list of actions.
//
// - An alert is a card in the middle of the window over a light dimming, faded in and out; a
//   click outside it does nothing. Two actions stand side by side (the cancel action on the
//   left), more stand in a column.
// - An action sheet on the tablet idiom is a popover at its anchor (setPopoverSource, set before
//   presenting), without its cancel action: a click outside it closes it and runs the cancel
//   action's handler. On the phone idiom it rises from the bottom edge, its cancel action in a
//   card of its own below the others; a click outside works as the cancel action.
//
// An action's handler runs after the dismissal has ended, so it may present again from the same
// screen. Dismissing the alert in code runs no handler. Main thread only.
class UIAlertController : public ViewController, public TransitioningDelegate {
    Q_OBJECT
public:
    enum class Style { ActionSheet = 0, Alert = 1 };

    static constexpr int alertWidth = 270;
    static constexpr int sheetWidth = 304;
    static constexpr int buttonHeight = 44;
    static constexpr int sheetButtonHeight = 57;
    static constexpr int sheetMargin = 8;
    static constexpr double cornerRadius = 13;

    static UIAlertController* alertControllerWithTitle(const QString& title, const QString& message, Style style);
    UIAlertController(const QString& title, const QString& message, Style style, QWidget* parent = nullptr);

    Style preferredStyle() const { return style_; }
    QString message() const { return message_; }
    void addAction(const UIAlertActionPtr& action);
    const QList<UIAlertActionPtr>& actions() const { return actions_; }
    // The button standing for the action once the view is loaded (null for a sheet's cancel
    // action in a popover, which shows none).
    QAbstractButton* buttonForAction(const UIAlertAction* action) const;

    // Whether this sheet is shown as a popover: a sheet on the tablet idiom.
    bool isPopoverSheet() const;
    // A click outside the alert: an alert ignores it; a sheet goes and runs its cancel action.
    void outsideClicked();

    std::unique_ptr<PresentationController> presentationController(ViewController* presented,
                                                                   ViewController* presenting,
                                                                   ViewController* source) override;
    std::unique_ptr<TransitionAnimator> animatorForPresentation(ViewController* presented, ViewController* presenting,
                                                                ViewController* source) override;
    std::unique_ptr<TransitionAnimator> animatorForDismissal(ViewController* dismissed) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    // Escape works as the cancel action: always in a sheet, in an alert only when it has one.
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Palette;

    QWidget* makeCard(QWidget* parent);
    QAbstractButton* makeButton(const UIAlertActionPtr& action, QWidget* parent);
    void buildHeader(QVBoxLayout* card);
    void buildButtons(QVBoxLayout* card, const QList<UIAlertActionPtr>& actions, bool sideBySide);
    QList<UIAlertActionPtr> shownActions() const;
    UIAlertActionPtr cancelAction() const;
    void choose(const UIAlertActionPtr& action);
    void applyColors();
    void updatePreferredSize();

    QString message_;
    Style style_;
    QList<UIAlertActionPtr> actions_;
    QList<QPair<const UIAlertAction*, QAbstractButton*>> buttons_;
    QList<QWidget*> cards_;
    QList<QWidget*> separators_;
    QLabel* titleLabel_ = nullptr;
    QLabel* messageLabel_ = nullptr;
    bool chosen_ = false;
};

}  // namespace kuldar
