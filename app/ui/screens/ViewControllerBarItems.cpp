/*
 * Gives screens their standard bar items and the actions behind them. The add functions put an
 * item on the screen's navigation item, and its click handler calls dismissTapped or driveTapped
 * if the screen still exists. The remaining functions change the back button or the bar of the
 * surrounding stack.
 */
#include "app/ui/screens/ViewControllerBarItems.h"

#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/ViewController.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/ui/screens/ThemeManager.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QPointer>

namespace kuldar {

namespace {
QIcon bundledIcon(const QString& name) {
    const Image image = ImageColor::bundledImageNamed(name);
    // A missing image gives an empty icon, so the item is still installed, only without a picture.
    return image.isNull() ? QIcon() : image.pixmap();
}
}  // namespace

void addCloseBarButtonItem(ViewController& screen) {
    // The handler is kept by the bar item and could run after the screen is deleted; the QPointer
    // is null by then.
    QPointer<ViewController> target(&screen);
    auto* close = BarButtonItem::image(bundledIcon(QStringLiteral("close")), [target] {
        if (target) dismissTapped(*target);
    }, BarButtonItem::Style::Done);
    screen.navigationItem()->setLeftItems({close});
}

void addDriveBarButtonItem(ViewController& screen) {
    QPointer<ViewController> target(&screen);
    auto* drive = BarButtonItem::image(bundledIcon(QStringLiteral("icDrive")), [target] {
        if (target) driveTapped(*target);
    });
    NavigationItem* item = screen.navigationItem();
    // Puts the new item first: a, b becomes drive, a, b. Each call adds another one, so call it
    // once per screen.
    item->setRightItems(QList<BarButtonItem*>{drive} + item->rightItems());
}

void dismissTapped(ViewController& screen) {
    if (ViewController* presenter = screen.presentingViewController()) presenter->dismiss(true);
}

void driveTapped(ViewController&) { NotificationCenter::defaultCenter().post(ToggleDriveNotification); }

void setBackButtonAppearance(ViewController& screen) {
    // A screen not yet in a stack passes null here, and the button then looks for the stack when
    // clicked.
    ThemeManager::setBackButtonWithImageName(QStringLiteral("back_onboarding"), screen.navigationController(), &screen,
                                             QColor(Qt::white));
}

// Only the left items are emptied; the item's hidesBackButton setting stays as it was.
void hideBackButton(ViewController& screen) { screen.navigationItem()->setLeftItems({}); }

void hideNavigationController(ViewController& screen) {
    if (UINavigationController* stack = screen.navigationController()) stack->setNavigationBarHidden(true, true);
}

void showNavigationController(ViewController& screen) {
    if (UINavigationController* stack = screen.navigationController()) stack->setNavigationBarHidden(false, true);
}

}  // namespace kuldar
