/*
 * Extends the platform's stack so that a change of its screens is followed by an analytics report
 * and the bar's widgets are marked for one touch at a time. The pushing, popping and replacing
 * overrides let the base class act first and then read the top screen, so the report names the
 * screen that is on top after the change. Marking happens in two ways: a sweep over the bar's
 * present children, and an event filter for those that come later. Questions about turning go to
 * the top screen.
 */
#include "app/ui/screens/NavigationController.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/platform/NavigationBar.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/views/Button.h"

#include <QEvent>

namespace kuldar {

namespace {
const char* const exclusiveTouchProperty = "kuldar.exclusiveTouch";

// Children that are no widgets, as a layout would be, are passed over. A kit button gets its own
// flag as well as the property, because isExclusiveTouch reads the flag for buttons and the
// property for other widgets.
void makeExclusive(QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return;
    if (auto* button = qobject_cast<Button*>(widget)) button->setExclusiveTouch(true);
    widget->setProperty(exclusiveTouchProperty, true);
}
}  // namespace

// The bar's widgets are made anew whenever its items change (the platform's pushed and popped
// items); each is made exclusive as it is polished for showing.
NavigationController::NavigationController(ViewController* root, QWidget* parent) : UINavigationController(root, parent) {
    navigationBar()->installEventFilter(this);
    // The filter sees only widgets polished from now on, so those already in the bar need this
    // sweep.
    applyExlusiveTouch();
}

void NavigationController::pushViewController(ViewController* screen, bool animated, Completion completion) {
    UINavigationController::pushViewController(screen, animated, std::move(completion));
    trackTopViewController();
}

ViewController* NavigationController::popViewController(bool animated, Completion completion) {
    ViewController* popped = UINavigationController::popViewController(animated, std::move(completion));
    trackTopViewController();
    return popped;
}

QList<ViewController*> NavigationController::popToViewController(ViewController* screen, bool animated, Completion completion) {
    const QList<ViewController*> popped = UINavigationController::popToViewController(screen, animated, std::move(completion));
    trackTopViewController();
    return popped;
}

QList<ViewController*> NavigationController::popToRootViewController(bool animated, Completion completion) {
    const QList<ViewController*> popped = UINavigationController::popToRootViewController(animated, std::move(completion));
    trackTopViewController();
    return popped;
}

void NavigationController::setViewControllers(const QList<ViewController*>& screens, bool animated, Completion completion) {
    UINavigationController::setViewControllers(screens, animated, std::move(completion));
    trackTopViewController();
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
    UINavigationController::setNavigationBarHidden(hidden, animated);
    applyExlusiveTouch();
}

void NavigationController::viewWillAppear(bool animated) {
    UINavigationController::viewWillAppear(animated);
    trackTopViewController();
}

void NavigationController::trackTopViewController() {
    // An empty stack or a top screen of another type fails the cast, and no title is passed on.
    const auto* top = dynamic_cast<const AppViewController*>(topViewController());
    AnalyticsManager::sharedInstance().trackScreen(top ? top->analyticsScreenTitle() : std::nullopt);
}

void NavigationController::applyExlusiveTouch() {
    for (QObject* child : navigationBar()->children()) makeExclusive(child);
}

bool NavigationController::isExclusiveTouch(const QWidget* widget) {
    // A null widget fails the cast and answers false below, as does a widget whose property was
    // never set.
    if (const auto* button = qobject_cast<const Button*>(widget)) return button->isExclusiveTouch();
    return widget && widget->property(exclusiveTouchProperty).toBool();
}

// The whole stack already has the new traits here, so the top screen's bar colour reads its new
// style.
void NavigationController::traitCollectionDidChange(const TraitCollection& previous) {
    UINavigationController::traitCollectionDidChange(previous);
    if (ViewController* top = topViewController()) updateNavigationBarBackgroundColor(*top);
}

bool NavigationController::shouldAutorotate() const {
    const ViewController* top = topViewController();
    return top ? shouldAutorotateOf(top) : true;
}

InterfaceOrientationMask NavigationController::supportedInterfaceOrientations() const {
    const ViewController* top = topViewController();
    // On a tablet, a top screen answering all orientations (30) matches the platform's default and
    // is narrowed to landscape (24), while one answering portrait (2) keeps it. Elsewhere the
    // value narrowed is 26, to portrait. An empty stack takes the platform's value and so ends at
    // the application's default too.
    const InterfaceOrientationMask own = top ? supportedInterfaceOrientationsOf(top) : platformDefaultOrientations();
    return own != platformDefaultOrientations() ? own : defaultOrientations();
}

bool NavigationController::eventFilter(QObject* watched, QEvent* event) {
    // ChildPolished arrives once the child is fully constructed, so the cast to Button can
    // succeed; when ChildAdded is sent the child may still be only partly built.
    if (watched == navigationBar() && event->type() == QEvent::ChildPolished)
        makeExclusive(static_cast<QChildEvent*>(event)->child());
    return UINavigationController::eventFilter(watched, event);
}

}  // namespace kuldar
