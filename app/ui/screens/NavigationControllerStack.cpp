/*
 * Finds screens by their meta-objects, then pops or replaces through the stack's own virtual
 * methods, so that what a subclass adds to those still runs.
 */
#include "app/ui/screens/NavigationControllerStack.h"

#include "app/platform/UINavigationController.h"

#include <algorithm>

namespace kuldar {

namespace {
bool isOfAnyClass(const ViewController* screen, const QList<const QMetaObject*>& screenClasses) {
    return std::any_of(screenClasses.cbegin(), screenClasses.cend(),
                       [screen](const QMetaObject* screenClass) { return screen->metaObject()->inherits(screenClass); });
}
}  // namespace

ViewController* popToViewControllerClass(UINavigationController& stack, const QMetaObject& screenClass, bool animated) {
    for (ViewController* screen : stack.viewControllers()) {
        if (!screen->metaObject()->inherits(&screenClass)) continue;
        stack.popToViewController(screen, animated);
        return screen;
    }
    return nullptr;
}

// The walk goes down from the screen under the top one and stops at the first of the classes;
// the screens it passed go.
void resetStackToLastViewControllerClassFrom(UINavigationController& stack, const QList<const QMetaObject*>& screenClasses) {
    // The walk reads this copy while it removes from the other; going downwards keeps the lower
    // indexes equal in both.
    const QList<ViewController*> current = stack.viewControllers();
    QList<ViewController*> kept = current;
    // With A, B, C, D from the root up and class B, the walk starts at C, removes it and stops at
    // B, leaving A, B, D. The index is signed, so an empty stack starts at -2 and a single screen
    // at -1, and the loop does not run.
    for (qsizetype index = current.size() - 2; index >= 0; --index) {
        if (isOfAnyClass(current[index], screenClasses)) break;
        kept.removeAt(index);
    }
    stack.setViewControllers(kept, false);
}

void resetStackToViewControllerClass(UINavigationController& stack, const QMetaObject& screenClass) {
    resetStackToLastViewControllerClassFrom(stack, {&screenClass});
}

void pressedBack(UINavigationController& stack) { stack.popViewController(false); }

}  // namespace kuldar
