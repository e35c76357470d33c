/*
 * Places the activity-code button's image and runs the way from a typed code to the activity's
 * details. The popup's completion makes the main screen, pushes it, and starts the details segue
 * only when the push has finished.
 */
#include "app/ui/popups/pickers/ViewControllerActivityCode.h"

#include "app/platform/UINavigationController.h"
#include "app/platform/ViewController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/popups/pickers/ActivityCodePopupScreen.h"

#include <QPointer>

namespace kuldar {

namespace {
const QString mainSceneIdentifier = QStringLiteral("NewMain");
const QString activityDetailsSegue = QStringLiteral("navContainerActivityDetails");
constexpr double activityCodeImageInset = 15;
}  // namespace

// The kit's button always draws its image aspect-fit, so only the placement is set here.
void setupActivityCodeButton(ViewController& screen, Button& button) {
    button.setContentHorizontalAlignment(Button::ContentHorizontalAlignment::Trailing);
    EdgeInsets insets;
    if (screen.traitCollection().layoutDirection == Qt::RightToLeft) insets.right = activityCodeImageInset;
    else insets.left = activityCodeImageInset;
    button.setImageEdgeInsets(insets);
}

void showPopupActivityCode(ViewController& screen) {
    ViewController* presenting = screen.navigationController();
    if (!presenting) presenting = &screen;
    // The user may take any time over the code, and the screen can be destroyed meanwhile, so the
    // completion holds it weakly.
    QPointer<ViewController> weakScreen(&screen);
    ActivityCodePopupScreen::showPopupActivityCodeFrom(presenting, [weakScreen](const QVariant& activity) {
        ViewController* main = Storyboard::main().instantiateViewControllerWithIdentifier(mainSceneIdentifier);
        UINavigationController* stack = weakScreen ? weakScreen->navigationController() : nullptr;
        if (!stack) {
            // Without a stack nobody takes over the new main screen, so it is deleted here.
            delete main;
            return;
        }
        // Guards against the main screen having been destroyed by the time the push completes.
        QPointer<ViewController> pushed(main);
        stack->pushViewController(main, true, [pushed, activity] {
            if (pushed) pushed->performSegue(activityDetailsSegue, activity);
        });
    });
}

}  // namespace kuldar
