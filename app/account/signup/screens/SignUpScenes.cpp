#include "app/account/signup/screens/SignUpScenes.h"

#include "app/account/signup/SignUpCellLayouts.h"
#include "app/account/signup/screens/SignUpDrawerNavigationController.h"
#include "app/account/signup/screens/SignUpNavigationController.h"
#include "app/account/signup/screens/SignUpTableViewController.h"
#include "app/account/signup/screens/SignUpViewController.h"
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
    registry.registerScene(board, QString::fromLatin1(drawerScene), [&registry, board, accountType] {
        return new SignUpDrawerNavigationController(registry.instantiate(board, accountType));
    });
    registry.registerScene(board, QString::fromLatin1(navigationScene), [&registry, board, accountType] {
        return new SignUpNavigationController(registry.instantiate(board, accountType));
    });
    registry.setInitialScene(board, QString::fromLatin1(drawerScene));
    registry.addSegue(board, accountType, SegueTemplate::push(SignUpViewController::learnerBirthdateSegue, QString::fromLatin1(studentAgeScene)));
    registry.addSegue(board, accountType, SegueTemplate::push(SignUpViewController::createAccountSegue, form));
    registry.addSegue(board, form, SegueTemplate::push(SignUpTableViewController::signUpActivationSegue, QString::fromLatin1(verifyScene)));
}

}  // namespace kuldar
