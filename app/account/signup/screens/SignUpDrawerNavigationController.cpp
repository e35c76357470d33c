/*
 * Dresses a drawer's navigation stack in the gradient and decides what happens when the user asks
 * to close it. The presentation controller's dismiss block leads to dismissRequested, which closes
 * a shallow stack at once and puts up a sheet for a deeper one. The top screen chooses the sheet's
 * wording. Blocks handed to other objects hold a guarded pointer to this controller, as they may
 * run after it is gone.
 */
#include "app/account/signup/screens/SignUpDrawerNavigationController.h"

#include "app/account/signup/screens/SignUpGradientView.h"
#include "app/account/signup/screens/SignUpPushTransition.h"
#include "app/account/signup/screens/VerifyViewController.h"
#include "app/platform/StringTable.h"
#include "app/platform/UIAlertController.h"
#include "app/ui/alerts/UIAlertControllerHelper.h"
#include "app/ui/popups/presentation/DrawerPresentationController.h"

namespace kuldar {

SignUpDrawerNavigationController::SignUpDrawerNavigationController(ViewController* root) : DrawerNavigationController(root) {
    SignUpGradientView::installIn(this);
    SignUpGradientView::clearBar(*navigationBar());
}

void SignUpDrawerNavigationController::traitCollectionDidChange(const TraitCollection& previous) {
    DrawerNavigationController::traitCollectionDidChange(previous);
    // Repeated after the base class has handled the change, so that the clear look is the last one
    // applied to the bar.
    SignUpGradientView::clearBar(*navigationBar());
}

std::unique_ptr<PresentationController> SignUpDrawerNavigationController::presentationController(ViewController* presented,
                                                                                                 ViewController* presenting,
                                                                                                 ViewController* source) {
    std::unique_ptr<PresentationController> controller = DrawerNavigationController::presentationController(presented, presenting, source);
    // The block is set only when the base class made a drawer; another kind of controller, or
    // none, is returned as it came.
    if (auto* drawer = dynamic_cast<DrawerPresentationController*>(controller.get())) {
        QPointer<SignUpDrawerNavigationController> self(this);
        drawer->setDismissBlock([self] {
            if (self) self->dismissRequested();
        });
    }
    return controller;
}

QString SignUpDrawerNavigationController::discardMessage() const {
    // The top screen is looked up on each call, so the message fits the stack as it stands when
    // the sheet is made.
    if (qobject_cast<VerifyViewController*>(topViewController()))
        return localized(QStringLiteral("Your account needs to be activated in order to continue. Dismiss anyway?"));
    return localized(QStringLiteral("Are you sure you want to discard your changes?"));
}

void SignUpDrawerNavigationController::dismissRequested() {
    // Two screens on the stack close without a question; the third is the first to bring up the
    // sheet.
    if (viewControllers().size() < stackDepthThatAsks) return dismiss(true);
    UIAlertController* sheet = UIAlertController::alertControllerWithTitle(QString(), discardMessage(), UIAlertController::Style::ActionSheet);
    QPointer<SignUpDrawerNavigationController> self(this);
    sheet->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("Discard Changes")), UIAlertAction::Style::Destructive,
                                                    [self](const UIAlertAction&) {
                                                        // The sheet waits for the user, and the drawer may
                                                        // have been destroyed by the time this runs.
                                                        if (self) self->dismiss(true);
                                                    }));
    // Has no handler, so choosing it leaves the stack and what was typed as they were.
    sheet->addAction(UIAlertAction::actionWithTitle(localized(QStringLiteral("Cancel")), UIAlertAction::Style::Cancel));
    showFromViewController(*sheet, *this, static_cast<QObject*>(topViewController()), true);
}

// Pushes and pops share one transition class, which is told the operation; the two screens are not
// needed to choose it.
std::unique_ptr<TransitionAnimator> SignUpDrawerNavigationController::animatorForOperation(Operation operation, ViewController*, ViewController*) {
    return std::make_unique<SignUpPushTransition>(operation);
}

}  // namespace kuldar
