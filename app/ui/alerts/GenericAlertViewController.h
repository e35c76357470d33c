#pragma once

#include "app/platform/ForwardingTransitioningDelegate.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"
#include "app/ui/popups/presentation/ModalViewController.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QLabel;
class QTextDocument;
class QVBoxLayout;

namespace kuldar {

class Button;
class GenericAlertButtonContainer;

// How the alert's buttons stand.
enum GenericAlertStyle : unsigned {
    GenericAlertStyleStacked = 0,     // the primary button above a full-width text button
    GenericAlertStyleSideBySide = 1,  // two equal buttons in a row, or one centred button
};

// The application's own alert: a small rounded card with a bold title, a message and one or two
// pill-shaped buttons, popping out of the control that opened it over a dimming. Confirmations,
// warnings and errors of every subsystem go through it.
//
// Make one with a class constructor (singleButton..., genericAlert..., stackedButton...), then
// showFromViewController(screen, sender). A button closes the card and runs its action's handler
// once the dismissal has ended, so the handler may present again from the same screen. A click
// outside the card does nothing while the HUD is up; otherwise it runs the dismiss block when
// there is one (the card stays), else closes the card without running any handler.
//
// Like every presented screen, the alert belongs to its presentation and is deleted once it has
// gone: keep a QPointer, never a raw pointer.
class GenericAlertViewController : public ModalViewController, public ForwardingTransitioningDelegate {
    Q_OBJECT
public:
    using DismissBlock = std::function<void()>;

    static constexpr double maximumWidth = 300;
    static constexpr double windowShare = 0.9;
    static constexpr int labelMargin = 20;
    static constexpr double cardCornerRadius = 4;
    static constexpr double buttonCornerRadius = 17.5;
    // How far a button's title may shrink to fit the button: as far as it needs. An action's
    // title is a short fixed text that must be read whole; the kit's half-size floor cut longer
    // ones ("Turn Off Robot" side by side) in the middle.
    static constexpr double minimumTitleScale = 0;

    // One primary button, side by side style.
    static GenericAlertViewController* singleButtonAlertControllerWithTitle(const QString& title, const QString& message,
                                                                            DismissBlock dismissBlock,
                                                                            AlertActionPtr primaryAction);
    static GenericAlertViewController* singleButtonAlertControllerWithTitle(const QString& title,
                                                                            const QTextDocument* attributedMessage,
                                                                            DismissBlock dismissBlock,
                                                                            AlertActionPtr primaryAction);
    // Primary and cancel side by side (without a cancel action: one centred button).
    static GenericAlertViewController* genericAlertControllerWithTitle(const QString& title, const QString& message,
                                                                       DismissBlock dismissBlock, AlertActionPtr primaryAction,
                                                                       AlertActionPtr cancelAction);
    static GenericAlertViewController* genericAlertControllerWithTitle(const QString& title,
                                                                       const QTextDocument* attributedMessage,
                                                                       DismissBlock dismissBlock, AlertActionPtr primaryAction,
                                                                       AlertActionPtr cancelAction);
    // The primary button above a text-style cancel button (shown even without a cancel action).
    static GenericAlertViewController* stackedButtonAlertControllerWithTitle(const QString& title, const QString& message,
                                                                             DismissBlock dismissBlock,
                                                                             AlertActionPtr primaryAction,
                                                                             AlertActionPtr cancelAction);
    static GenericAlertViewController* stackedButtonAlertControllerWithTitle(const QString& title,
                                                                             const QTextDocument* attributedMessage,
                                                                             DismissBlock dismissBlock,
                                                                             AlertActionPtr primaryAction,
                                                                             AlertActionPtr cancelAction);

    // An empty text is an absent one; the attributed message (copied) is preferred when given.
    GenericAlertViewController(const QString& title, const QString& message, DismissBlock dismissBlock,
                               QWidget* parent = nullptr);
    GenericAlertViewController(const QString& title, const QTextDocument* attributedMessage, DismissBlock dismissBlock,
                               QWidget* parent = nullptr);
    ~GenericAlertViewController() override;

    // Presents the card from `controller`, growing out of `sender` when it is a widget, else out
    // of the controller's middle (a bar item gives the middle). Without a controller the alert
    // goes (deleted on a later turn).
    void showFromViewController(ViewController* controller, QObject* sender);
    // The same from the topmost screen presented in the key window; nothing (and the alert goes)
    // without one.
    void showFromRootOrModalViewControllerWithSender(QObject* sender);

    // The two tap paths: the card closes, then the action's handler runs.
    void primaryButtonTapped();
    void cancelButtonTapped();

    // floor(min(0.9 x window width, 300)).
    static int cardWidthForWindowWidth(double windowWidth);
    // The card's size for the key window as it is now: that width, and the content's smallest
    // height at that width plus 10, rounded down. Stored as the preferred content size.
    void updatePreferredContentSize();

    QLabel* headerLabel() const { return headerLabel_; }
    QLabel* bodyLabel() const { return bodyLabel_; }
    GenericAlertButtonContainer* buttonContainer() const { return buttonContainer_; }
    // The buttons once the view is loaded (either may be null).
    Button* primaryButton() const { return primaryButton_; }
    Button* cancelButton() const { return cancelButton_; }
    ModalTransitioningDelegate* modalTransitioningDelegate() const { return modalTransitioningDelegate_.get(); }

    const DismissBlock& dismissBlock() const { return dismissBlock_; }
    const QString& headerText() const { return headerText_; }
    const QString& bodyText() const { return bodyText_; }
    const QTextDocument* attributedBodyText() const { return attributedBodyText_.get(); }
    const AlertActionPtr& primaryAction() const { return primaryAction_; }
    void setPrimaryAction(AlertActionPtr action) { primaryAction_ = std::move(action); }
    const AlertActionPtr& cancelAction() const { return cancelAction_; }
    void setCancelAction(AlertActionPtr action) { cancelAction_ = std::move(action); }
    unsigned alertStyle() const { return alertStyle_; }
    void setAlertStyle(unsigned style) { alertStyle_ = style; }

protected:
    // Its own delegate: the pop-out delegate made by the last showing.
    const ViewController* forwardingScreen() const override { return this; }
    TransitioningDelegate* ownTransitioningDelegate() override { return modalTransitioningDelegate_.get(); }

    void viewDidLoad() override;
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

    // Between the message and the buttons: where the variants put their picture and link.
    QVBoxLayout* extrasLayout() const { return extras_; }
    // Takes the text colours again after a change of light or dark style.
    virtual void styleDidChange();

private:
    void buildCard();
    void showMessage();
    void setupButtonView();
    Button* solidButtonFromAction(const AlertActionPtr& action);
    Button* textButtonFromAction(const AlertActionPtr& action);
    void closeThenRun(const AlertActionPtr& action);

    QLabel* headerLabel_ = nullptr;
    QLabel* bodyLabel_ = nullptr;
    QVBoxLayout* extras_ = nullptr;
    GenericAlertButtonContainer* buttonContainer_ = nullptr;
    Button* primaryButton_ = nullptr;
    Button* cancelButton_ = nullptr;
    std::unique_ptr<ModalTransitioningDelegate> modalTransitioningDelegate_;
    DismissBlock dismissBlock_;
    QString headerText_;
    QString bodyText_;
    std::unique_ptr<QTextDocument> attributedBodyText_;
    AlertActionPtr primaryAction_;
    AlertActionPtr cancelAction_;
    unsigned alertStyle_ = GenericAlertStyleStacked;
    bool tapped_ = false;
};

}  // namespace kuldar
