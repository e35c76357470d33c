#pragma once

#include "app/analytics/Analytics.h"
#include "app/platform/UINavigationController.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/screens/ViewControllerBarItems.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"

#include <QStringList>

#include <optional>

namespace kuldar::test {

// An application screen with the standard bar that reports the page it is given (none: nothing)
// and notes what the defaults and the themed back button do to it.
class PageScreen : public AppViewController {
public:
    explicit PageScreen(std::optional<QString> page = std::nullopt, QString title = {}) : page_(std::move(page)) {
        if (!title.isEmpty()) setTitle(title);
    }

    std::optional<QString> analyticsScreenTitle() const override { return page_; }
    InterfaceOrientationMask supportedInterfaceOrientations() const override {
        return orientations ? *orientations : AppViewController::supportedInterfaceOrientations();
    }
    bool shouldAutorotate() const override { return autorotates; }
    void pressedBackButton() override {
        const auto* stack = navigationController();
        if (backPresses) backPresses->append(stack ? QString::number(stack->viewControllers().size()) : QStringLiteral("outside"));
        AppViewController::pressedBackButton();
    }

    std::optional<InterfaceOrientationMask> orientations;
    bool autorotates = true;
    bool hidesBarWhenAppearing = false;
    // Where set, notes the size of the screen's stack at each press of the back button
    // ("outside" once popped).
    QStringList* backPresses = nullptr;

protected:
    void viewDidLoad() override {
        AppViewController::viewDidLoad();
        setupNavigationBar(*this);
    }
    void viewWillAppear(bool animated) override {
        AppViewController::viewWillAppear(animated);
        if (hidesBarWhenAppearing) hideNavigationController(*this);
    }

private:
    std::optional<QString> page_;
};

inline std::optional<QString> settingsPage() { return Analytics::word(&PageName::settings); }
inline std::optional<QString> myProgramsPage() { return Analytics::word(&PageName::myPrograms); }
inline std::optional<QString> drivingPage() { return Analytics::word(&PageName::driving); }

}  // namespace kuldar::test
