/*
 * Keeps a stack of child screens in a content widget below a bar. The push, pop and set methods
 * work out the new list and hand it to changeStack, which ends any transition under way, swaps the
 * list and updates the bar. One shared finish step then runs at once, after the built-in slide, or
 * when a custom animator ends its context. It puts the top screen in place, closes the appearance
 * calls and deletes the removed screens.
 */
#include "app/platform/UINavigationController.h"

#include "app/platform/Animator.h"
#include "app/platform/NavigationBar.h"
#include "app/platform/TransitionContext.h"

#include <QEvent>
#include <QVBoxLayout>

namespace kuldar {

UINavigationController::UINavigationController(ViewController* root, QWidget* parent)
    : ViewController(parent), bar_(new NavigationBar(this)), content_(new QWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar_);
    layout->addWidget(content_, 1);
    content_->installEventFilter(this);
    // A virtual call from a constructor runs this class's version, so a subclass's override
    // doesn't see the root being set.
    if (root) setViewControllers({root}, false);
}

ViewController* UINavigationController::visibleViewController() const {
    ViewController* top = topViewController();
    if (!top) return nullptr;
    ViewController* presented = top->presentedViewController();
    return presented ? presented : top;
}

void UINavigationController::pushViewController(ViewController* screen, bool animated, Completion completion) {
    if (!screen || stack_.contains(screen)) return;
    changeStack(stack_ + QList<ViewController*>{screen}, animated, std::move(completion));
}

ViewController* UINavigationController::popViewController(bool animated, Completion completion) {
    if (stack_.size() < 2) return nullptr;
    // With A, B and C in the stack this pops to B, and the returned list holds C.
    const QList<ViewController*> popped = popTo(stack_[stack_.size() - 2], animated, std::move(completion));
    return popped.isEmpty() ? nullptr : popped.last();
}

QList<ViewController*> UINavigationController::popToViewController(ViewController* screen, bool animated,
                                                                   Completion completion) {
    return popTo(screen, animated, std::move(completion));
}

QList<ViewController*> UINavigationController::popToRootViewController(bool animated, Completion completion) {
    if (stack_.isEmpty()) return {};
    return popTo(stack_.first(), animated, std::move(completion));
}

// The pops share this rather than calling each other, so that a subclass overriding one of them
// sees exactly the calls made to it.
QList<ViewController*> UINavigationController::popTo(ViewController* screen, bool animated, Completion completion) {
    const qsizetype index = stack_.indexOf(screen);
    // An unknown screen, or the one already on top, pops nothing: the list comes back empty and
    // the completion isn't run.
    if (index < 0 || index == stack_.size() - 1) return {};
    const QList<ViewController*> popped = stack_.mid(index + 1);
    changeStack(stack_.mid(0, index + 1), animated, std::move(completion));
    return popped;
}

void UINavigationController::setViewControllers(const QList<ViewController*>& screens, bool animated,
                                              Completion completion) {
    // Nulls are dropped and a repeated screen keeps its first place: A, B, A becomes A, B, with B
    // on top.
    QList<ViewController*> unique;
    for (ViewController* screen : screens)
        if (screen && !unique.contains(screen)) unique.append(screen);
    changeStack(unique, animated, std::move(completion));
}

// Every stack change goes through here: the stack and the bar change at once; the old top
// disappears and the new top appears (each hook once) around a slide when the stack is on
// screen and animated; screens that left the stack are deleted at the end.
void UINavigationController::changeStack(QList<ViewController*> screens, bool animated, Completion completion) {
    // Comes before the old top is read: ending the earlier change runs its finish step, which
    // clears the running members and releases the screens it removed.
    finishRunningTransition();
    QPointer<ViewController> oldTop = topViewController();
    QList<QPointer<ViewController>> removed;
    for (ViewController* screen : std::as_const(stack_))
        if (!screens.contains(screen)) removed.append(screen);
    // The new top decides the direction: going from A, B to A, C is forward because C is new,
    // while going to A alone is back.
    const bool forward = !screens.isEmpty() && !stack_.contains(screens.last());
    for (ViewController* screen : std::as_const(screens)) {
        if (stack_.contains(screen)) continue;
        adoptChild(screen);
        screen->setParent(content_);
        screen->hide();
    }
    stack_ = std::move(screens);
    QPointer<ViewController> newTop = topViewController();
    updateBar();

    const bool onScreen = appearance() == Appearance::Appearing || appearance() == Appearance::Appeared;
    const bool changesTop = oldTop != newTop;
    if (changesTop && newTop) {
        newTop->setGeometry(content_->rect());
        newTop->show();
        // On a pop the returning screen isn't raised, so the old top slides away above it.
        if (forward || !oldTop) newTop->raise();
    }
    if (changesTop && onScreen) {
        if (oldTop) oldTop->beginAppearanceTransition(false, animated);
        if (newTop) newTop->beginAppearanceTransition(true, animated);
    }
    // Screens are held through QPointer because one may be deleted while the transition runs; it
    // then reads as null and is skipped.
    auto finish = [this, self = QPointer(this), oldTop, newTop, removed, changesTop, onScreen, completion] {
        if (!self) return;
        running_.reset();
        runningContext_.reset();
        if (changesTop && oldTop && oldTop != topViewController()) oldTop->hide();
        placeTop();
        if (changesTop && onScreen) {
            if (oldTop) oldTop->endAppearanceTransition();
            if (newTop && appearance() == Appearance::Appeared) newTop->endAppearanceTransition();
        }
        for (const QPointer<ViewController>& screen : removed) {
            if (!screen) continue;
            releaseChild(screen);
            screen->hide();
            screen->deleteLater();
        }
        // Comes last, when the running members are cleared and the removed screens released, so
        // the completion may change the stack again.
        if (completion) completion();
    };
    if (!(animated && onScreen && changesTop && oldTop && newTop)) {
        finish();
        return;
    }
    if (std::shared_ptr<TransitionAnimator> animator = animatorForOperation(forward ? Operation::Push : Operation::Pop, oldTop, newTop)) {
        // The context keeps the animator until the transition ends; the local copy keeps the
        // context while an animator that ends at once runs.
        auto context = std::make_shared<TransitionContext>(content_, oldTop, newTop, forward, true, content_->rect(),
                                                           [finish, animator](bool) { finish(); });
        // Stored before the animator starts: if it ends at once, finish clears this member,
        // whereas storing it afterwards would leave an ended context that keeps eventFilter from
        // refitting the top screen.
        runningContext_ = context;
        animator->animateTransition(context);
        return;
    }
    const int width = content_->width();
    const int direction = layoutDirection() == Qt::RightToLeft ? -1 : 1;
    const int sign = forward ? 1 : -1;
    // The upper screen crosses the full width while the lower one moves a third of it. With a
    // width of 300, left to right, a push takes the new screen from 300 to 0 and the old one from
    // 0 to -100; a pop takes the new one from -100 to 0 and the old one from 0 to 300.
    // Right-to-left layouts mirror the signs.
    auto slide = [oldTop, newTop, width, direction, sign](double progress) {
        const double shift = sign * direction * width;
        if (newTop) newTop->move(static_cast<int>(shift * (1.0 - progress) / (sign > 0 ? 1.0 : 3.0)), 0);
        if (oldTop) oldTop->move(static_cast<int>(-shift * progress / (sign > 0 ? 3.0 : 1.0)), 0);
    };
    slide(0.0);
    running_ = Animator::animate({transitionDuration, 0, AnimationCurve::EaseOut}, slide, finish);
}

void UINavigationController::finishRunningTransition() {
    // The exchange empties the member first and keeps the run alive in a local while its finish
    // callback resets that same member.
    if (auto running = std::exchange(running_, nullptr)) running->finish();
    if (auto context = std::exchange(runningContext_, nullptr)) context->finishNow();
}

std::unique_ptr<TransitionAnimator> UINavigationController::animatorForOperation(Operation, ViewController*, ViewController*) {
    return nullptr;
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool /*animated*/) {
    barHidden_ = hidden;
    bar_->setVisible(!hidden);
}

QList<ViewController*> UINavigationController::childrenFollowingAppearance() const {
    if (ViewController* top = topViewController()) return {top};
    return {};
}

void UINavigationController::updateBar() {
    ViewController* top = topViewController();
    ViewController* below = stack_.size() > 1 ? stack_[stack_.size() - 2] : nullptr;
    bar_->setItems(top ? top->navigationItem() : nullptr, below ? below->navigationItem() : nullptr,
                   [this] { popViewController(true); });
}

void UINavigationController::placeTop() {
    if (ViewController* top = topViewController()) top->setGeometry(content_->rect());
}

bool UINavigationController::eventFilter(QObject* watched, QEvent* event) {
    // Resizes are left alone during a transition, since refitting would disturb the moving
    // screens; finish calls placeTop to catch up.
    if (watched == content_ && event->type() == QEvent::Resize && !running_ && !runningContext_) placeTop();
    return ViewController::eventFilter(watched, event);
}

}  // namespace kuldar
