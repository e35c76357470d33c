/*
 * Wires the sign-up flow into a scene registry: factories that build each screen on demand, the
 * scene to start with, and the pushes that link them. The two stack scenes differ only in their
 * container, since both take their root from the account-type scene, so the segues declared once
 * serve either. Segues name their target by the same strings the factories are registered under,
 * and those must stay in step.
 */
#include "app/account/signup/screens/SignUpScenes.h"

#include "app/account/signup/SignUpCellLayouts.h"
#include "app/account/signup/screens/SignUpDrawerNavigationController.h"
#include "app/account/signup/screens/SignUpNavigationController.h"
#include "app/account/signup/screens/SignUpTableViewController.h"
#include "app/account/signup/screens/SignUpViewController.h"
#include "app/account/signup/screens/StudentAgeViewController.h"
#include "app/account/signup/screens/UnderAgeWarningViewController.h"
#include "app/account/signup/screens/VerifyViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"

namespace kuldar {

void SignUpScenes::registerScenes(SceneRegistry& registry) {
    SignUpCellLayouts::registerAll();
    const QString board = QString::fromLatin1(storyboard);
    const QString accountType = QString::fromLatin1(accountTypeScene);
    const QString form = QString::fromLatin1(formScene);
    registry.registerScene(board, accountType, [] { return new SignUpViewController; });
    registry.registerScene(board, form, [] { return new SignUpTableViewController; });
    const QString studentAge = QString::fromLatin1(studentAgeScene);
    const QString warning = QString::fromLatin1(underAgeWarningScene);
    const QString verify = QString::fromLatin1(verifyScene);
    registry.registerScene(board, studentAge, [] { return new StudentAgeViewController; });
    registry.registerScene(board, warning, [] { return new UnderAgeWarningViewController; });
    registry.registerScene(board, verify, [] { return new VerifyViewController; });
    // The registry is captured by reference and has to outlive this factory, while the strings are
    // copied because the locals end with this method. The root is asked for when the stack is
    // built, not at registration.
    registry.registerScene(board, QString::fromLatin1(drawerScene), [&registry, board, accountType] {
        return new SignUpDrawerNavigationController(registry.instantiate(board, accountType));
    });
    registry.registerScene(board, QString::fromLatin1(navigationScene), [&registry, board, accountType] {
        return new SignUpNavigationController(registry.instantiate(board, accountType));
    });
    registry.setInitialScene(board, QString::fromLatin1(drawerScene));
    // Three ways lead to the form: straight from the account type, after the birthdate, or after
    // the birthdate and the under-age warning. The form leads on only to verification.
    registry.addSegue(board, accountType, SegueTemplate::push(SignUpViewController::learnerBirthdateSegue, studentAge));
    registry.addSegue(board, accountType, SegueTemplate::push(SignUpViewController::createAccountSegue, form));
    registry.addSegue(board, studentAge, SegueTemplate::push(StudentAgeViewController::createLearnerAccountSegue, form));
    registry.addSegue(board, studentAge, SegueTemplate::push(StudentAgeViewController::underAgeGateWarningSegue, warning));
    registry.addSegue(board, warning, SegueTemplate::push(UnderAgeWarningViewController::createLearnerAccountSegue, form));
    registry.addSegue(board, form, SegueTemplate::push(SignUpTableViewController::signUpActivationSegue, verify));
}

}  // namespace kuldar
