#pragma once

#include "app/platform/ViewController.h"

#include <QList>
#include <QMetaObject>

namespace kuldar {

class UINavigationController;

// What every stack offers its screens: going back to, or cutting the stack down to, a screen of
// a class (an instance of the class or of a subclass; screens declare Q_OBJECT so their class is
// known), and the back action of the themed back buttons. A push with a completion is the
// stack's own pushViewController(screen, animated, completion).

// Pops to the first screen of the class from the root upwards and answers it; none (and the stack
// unchanged) when no screen is of the class.
ViewController* popToViewControllerClass(UINavigationController& stack, const QMetaObject& screenClass, bool animated);
template <typename T>
ViewController* popToViewControllerClass(UINavigationController& stack, bool animated) {
    return popToViewControllerClass(stack, T::staticMetaObject, animated);
}

// Leaves the top screen, the nearest screen below it of one of the classes and everything below
// that; without such a screen only the top one stays. Set without animation.
void resetStackToLastViewControllerClassFrom(UINavigationController& stack, const QList<const QMetaObject*>& screenClasses);
void resetStackToViewControllerClass(UINavigationController& stack, const QMetaObject& screenClass);
template <typename T>
void resetStackToViewControllerClass(UINavigationController& stack) {
    resetStackToViewControllerClass(stack, T::staticMetaObject);
}

// Pops the top screen without animation: what the themed back buttons send their stack.
void pressedBack(UINavigationController& stack);

}  // namespace kuldar
