#pragma once

#include "app/platform/UINavigationController.h"
#include "app/ui/screens/InterfaceOrientation.h"

namespace kuldar {

// The application's navigation stack, the base of all its stacks (the drawer's among them): each
// push, pop and replacement of the stack, and each appearance of the stack, reports one screen
// view of the new top screen's analyticsScreenTitle (an AppViewController's; none for any other
// screen, which reports nothing). The bar's buttons take one touch at a time, the bar follows
// the light or dark style (updateNavigationBarBackgroundColor of the top screen), and the top
// screen decides how the stack turns.
class NavigationController : public UINavigationController {
    Q_OBJECT
public:
    explicit NavigationController(ViewController* root = nullptr, QWidget* parent = nullptr);

    void pushViewController(ViewController* screen, bool animated, Completion completion = {}) override;
    ViewController* popViewController(bool animated, Completion completion = {}) override;
    QList<ViewController*> popToViewController(ViewController* screen, bool animated, Completion completion = {}) override;
    QList<ViewController*> popToRootViewController(bool animated, Completion completion = {}) override;
    void setViewControllers(const QList<ViewController*>& screens, bool animated, Completion completion = {}) override;
    void setNavigationBarHidden(bool hidden, bool animated) override;

    // Reports the top screen's page to analytics.
    void trackTopViewController();
    // Every widget straight in the bar takes one touch at a time.
    void applyExlusiveTouch();
    // Whether a widget was made to take one touch at a time (kit buttons answer their own flag).
    static bool isExclusiveTouch(const QWidget* widget);

    bool shouldAutorotate() const;
    // The top screen's orientations unless they are what the platform gives any screen; then the
    // application's default ones.
    InterfaceOrientationMask supportedInterfaceOrientations() const;
    StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::LightContent; }
    // None: the stack itself decides the status bar's look.
    ViewController* childViewControllerForStatusBarStyle() const { return nullptr; }
    bool disablesAutomaticKeyboardDismissal() const { return false; }

protected:
    void viewWillAppear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace kuldar
