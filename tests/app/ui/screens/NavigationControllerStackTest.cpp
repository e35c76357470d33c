/*
 * Checks the helpers that rearrange a navigation stack by screen class, and the back and
 * push-with-completion operations. Small screen classes stand for the entries, and the fixture
 * builds a shown stack from their names, so that a test can compare the outcome as a list of
 * names. Animator's record of requests tells whether a change was animated. Held animations let a
 * test look at the state before a push has ended.
 */
#include "tests/app/ui/screens/ScreensFixture.h"

#include "app/platform/Animator.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/screens/NavigationControllerStack.h"

namespace kuldar {
namespace {

// Q_OBJECT gives each screen class its own staticMetaObject. Without it, ScreenP::staticMetaObject
// would be the inherited one, and a search by class couldn't tell these screens apart.
class ScreenP : public ViewController {
    Q_OBJECT
};
// Derives from ScreenP, so a search for ScreenP must accept it as well.
class ScreenP2 : public ScreenP {
    Q_OBJECT
};
class ScreenQ : public ViewController {
    Q_OBJECT
};
class ScreenR : public ViewController {
    Q_OBJECT
};
class ScreenS : public ViewController {
    Q_OBJECT
};
// Never put into a stack; it serves the cases where a search finds nothing.
class ScreenNowhere : public ViewController {
    Q_OBJECT
};

class StackOperations : public test::ScreensFixture {
protected:
    // Shows the stack of the screens named, bottom first ("P2" is a P), and returns them by name.
    NavigationController* showStack(const QStringList& names) {
        QList<ViewController*> screens;
        for (const QString& name : names) {
            ViewController* screen = nullptr;
            if (name == "P") screen = new ScreenP;
            else if (name == "P2") screen = new ScreenP2;
            else if (name == "Q") screen = new ScreenQ;
            else if (name == "R") screen = new ScreenR;
            else screen = new ScreenS;
            screen->setObjectName(name);
            screens.append(screen);
        }
        auto* stack = new NavigationController;
        stack->setViewControllers(screens, false);
        show(stack, {600, 400});
        // Forgets requests made while building and showing the stack, so that a test counts just
        // the ones its own operation causes.
        Animator::clearRequests();
        return stack;
    }
    static QStringList names(const UINavigationController& stack) {
        QStringList names;
        for (const ViewController* screen : stack.viewControllers()) names.append(screen->objectName());
        return names;
    }
};

// The search runs from below the top towards the root and stops at the first match; screens
// between the match and the top are dropped. With classes Q and R the match is R, so nothing goes.
// With class P in P, Q, P2, S the match is P2, so again nothing goes. Without a match the top
// remains alone.
TEST_F(StackOperations, ResetKeepsTheTopAndTheNearestScreenOfTheClassesWithAllBelowIt) {
    struct Case {
        QStringList stack;
        QList<const QMetaObject*> classes;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {{"P", "Q", "R", "S"}, {&ScreenQ::staticMetaObject}, {"P", "Q", "S"}},
        {{"P", "Q", "R", "S"}, {&ScreenP::staticMetaObject}, {"P", "S"}},
        {{"P", "Q", "R", "S"}, {&ScreenNowhere::staticMetaObject}, {"S"}},
        {{"P", "Q", "R", "S"}, {&ScreenQ::staticMetaObject, &ScreenR::staticMetaObject}, {"P", "Q", "R", "S"}},
        {{"P", "Q", "P2", "S"}, {&ScreenP::staticMetaObject}, {"P", "Q", "P2", "S"}},
        {{"S"}, {&ScreenNowhere::staticMetaObject}, {"S"}},
    };
    for (const Case& test : cases) {
        NavigationController* stack = showStack(test.stack);
        resetStackToLastViewControllerClassFrom(*stack, test.classes);
        EXPECT_EQ(names(*stack), test.expected) << test.stack.join(",").toStdString();
        EXPECT_TRUE(Animator::requests().isEmpty()) << "set without animation";
    }
    NavigationController* stack = showStack({"P", "Q", "R", "S"});
    // The template form takes the class as its argument and must give the same result as the first
    // case of the table.
    resetStackToViewControllerClass<ScreenQ>(*stack);
    EXPECT_EQ(names(*stack), (QStringList{"P", "Q", "S"}));
}

// Unlike the reset, this search starts at the root: in P, Q, P2, S it finds P and not the nearer
// P2. A class that isn't in the stack gives null and leaves the stack unchanged.
TEST_F(StackOperations, PopToAClassGoesToTheFirstFromTheRoot) {
    NavigationController* stack = showStack({"P", "Q", "P2", "S"});
    EXPECT_EQ(popToViewControllerClass<ScreenNowhere>(*stack, true), nullptr);
    EXPECT_EQ(names(*stack), (QStringList{"P", "Q", "P2", "S"}));
    ViewController* root = stack->viewControllers().first();
    EXPECT_EQ(popToViewControllerClass<ScreenP>(*stack, false), root);
    EXPECT_EQ(names(*stack), QStringList{"P"});

    // A fresh stack, since the pop above left just the root of the previous one.
    stack = showStack({"P", "Q", "R", "S"});
    ViewController* r = stack->viewControllers()[2];
    EXPECT_EQ(popToViewControllerClass<ScreenR>(*stack, true), r);
    EXPECT_EQ(names(*stack), (QStringList{"P", "Q", "R"}));
    EXPECT_EQ(Animator::requests().size(), 1) << "with the given animation";
}

TEST_F(StackOperations, BackPopsWithoutAnimationAndAPushMayRunACompletion) {
    NavigationController* stack = showStack({"P", "Q"});
    pressedBack(*stack);
    EXPECT_EQ(names(*stack), QStringList{"P"});
    EXPECT_TRUE(Animator::requests().isEmpty());
    pressedBack(*stack);
    EXPECT_EQ(names(*stack), QStringList{"P"}) << "the root stays";

    // Held animations don't end until finishHeld(), which makes the moment between the push and
    // its completion visible.
    Animator::setMode(Animator::Mode::Held);
    auto* pushed = new ScreenS;
    bool completed = false;
    // The completion captures locals by reference, so it has to run before the test returns;
    // finishHeld() below sees to that. By then the pushed screen must already count as appeared.
    stack->pushViewController(pushed, true, [&] {
        completed = true;
        EXPECT_EQ(pushed->appearance(), ViewController::Appearance::Appeared);
    });
    EXPECT_FALSE(completed) << "not before the push's animation ends";
    Animator::finishHeld();
    EXPECT_TRUE(completed);
    stack->pushViewController(new ScreenR, true);  // no completion: a plain push
    Animator::finishHeld();
    // The root P, the pushed S and this R make three.
    EXPECT_EQ(stack->viewControllers().size(), 3);
}

}  // namespace
}  // namespace kuldar

#include "NavigationControllerStackTest.moc"
