#pragma once

// The robot connection screens over the whole road: the real robot manager, toy box, link core
// and simulated robots on virtual time (RobotRoadRig), shown in a 1024 x 768 key window with the
// shipped bundle, animations finishing at once. The stack is presented from a plain root screen.
#include "app/platform/Animator.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/TraitCollection.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/Window.h"
#include "app/robot/screens/AvailableRobotCollectionViewCell.h"
#include "app/robot/screens/AvailableRobotsViewController.h"
#include "app/robot/screens/ChooseRobotViewController.h"
#include "app/robot/screens/ConnectionNavigationController.h"
#include "app/robot/screens/RobotScreensScenes.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "tests/app/robot/RobotRoadRig.h"

#include <QApplication>

#include <memory>

namespace kuldar::test {

class ConnectionScreensRig : public RobotRoadRig {
protected:
    ConnectionScreensRig() {
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        Analytics::setShared(vocabulary());
        Device::setIdiomForTesting(InterfaceIdiom::Pad);
        Animator::setMode(Animator::Mode::Immediate);
        SceneRegistry::shared().clear();
        RobotScreensScenes::registerScenes(SceneRegistry::shared(), &robot());
        root = new ViewController;
        window = std::make_unique<Window>();
        window->resize(1024, 768);
        window->setRootViewController(root);
        window->show();
        settle();
    }
    ~ConnectionScreensRig() override {
        if (window) window->presentations().finishRunningTransition();
        window.reset();
        settle();
        SceneRegistry::shared().clear();
    }

    // The manager's words and the screen's page.
    static std::shared_ptr<const Analytics> vocabulary() {
        const QVariantMap words{
            {QStringLiteral("eventName"), QVariantMap{{"connectRobotFailed", "Connect Robot Failed"},
                                                      {"connectRobotSucceeded", "Connect Robot Succeeded"}}},
            {QStringLiteral("pageName"), QVariantMap{{"page", "Page"}, {"viewed", "Viewed"}, {"chooseRobot", "Choose Robot"}}},
            {QStringLiteral("propertyKey"), QVariantMap{{"robot", "robot"}, {"online", "online"}}},
            {QStringLiteral("propertyValue"), QVariantMap{{"none", "none"}}},
        };
        return std::make_shared<const Analytics>(Analytics::fromDictionary(words));
    }

    void settle() {
        QApplication::processEvents();
        rig.core.queue.runUntilIdle();
        QApplication::processEvents();
    }

    // The stack of storyboard "Connection", presented as the main screens present it.
    ConnectionNavigationController* openConnection() {
        auto* stack = qobject_cast<ConnectionNavigationController*>(
            Storyboard::storyboardNamed(Storyboard::connectionName).instantiateInitialViewController());
        if (stack) root->present(stack, true);
        settle();
        return stack;
    }
    UINavigationController* stack() const { return qobject_cast<UINavigationController*>(root->presentedViewController()); }
    ViewController* top() const { return stack() ? stack()->topViewController() : nullptr; }
    ChooseRobotViewController* chooseScreen() const {
        return stack() ? qobject_cast<ChooseRobotViewController*>(stack()->viewControllers().value(0)) : nullptr;
    }
    AvailableRobotsViewController* availableScreen() const { return qobject_cast<AvailableRobotsViewController*>(top()); }
    // The alert the screen on top presents, if any.
    GenericAlertViewController* alert() const {
        ViewController* at = root;
        while (at && at->presentedViewController()) at = at->presentedViewController();
        return qobject_cast<GenericAlertViewController*>(at);
    }

    // The cell of a grid's item, as shown.
    template <typename Cell>
    static Cell* cellAt(CollectionView* grid, int row) {
        return qobject_cast<Cell*>(grid->cellForItemAtIndexPath({0, row}));
    }
    // A tap on the item, as the grid reports it.
    template <typename Screen>
    static void tap(Screen* screen, CollectionView* grid, int row) {
        screen->didSelectItemAtIndexPath(*grid, {0, row});
    }

    QPointer<ViewController> root;
    std::unique_ptr<Window> window;
};

}  // namespace kuldar::test
