#include "app/platform/PresentationStack.h"

#include "app/platform/CoverVerticalAnimator.h"
#include "app/platform/EscapeClosable.h"
#include "app/platform/PopoverPresentationController.h"
#include "app/platform/TransitionContext.h"
#include "app/platform/TransitioningDelegate.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"

#include <QEvent>
#include <QKeyEvent>
#include <QScopeGuard>

namespace kuldar {

struct PresentationStack::Entry {
    PresentationStyle style = PresentationStyle::FullWindow;
    QPointer<ViewController> presented;
    QPointer<ViewController> presenter;
    QPointer<QWidget> context;  // the widget whose area the container covers
    QPointer<QWidget> container;
    std::unique_ptr<PresentationController> controller;
    std::unique_ptr<TransitionAnimator> animator;
    bool dismissing = false;
    std::vector<std::function<void()>> waiting;  // completions of dismissals asked for again
};

namespace {
ViewController* topOfChain(ViewController* screen) {
    while (ViewController* above = screen->presentedViewController()) {
        if (above == screen) break;
        screen = above;
    }
    return screen;
}
}  // namespace

PresentationStack::PresentationStack(Window* window) : QObject(window), window_(window) {
    window_->installEventFilter(this);
}

PresentationStack::~PresentationStack() = default;

PresentationStack::Entry* PresentationStack::entryOf(const ViewController* presented) const {
    if (!presented) return nullptr;
    for (const auto& entry : entries_)
        if (entry->presented == presented) return entry.get();
    return nullptr;
}

// Over a context: the nearest screen that defines one. Otherwise the screen that roots the
// source's tree (the window's root or a presented screen). A screen that already presents
// passes the new presentation on to the top of its chain.
ViewController* PresentationStack::presenterFor(ViewController* source, PresentationStyle style) const {
    if (style == PresentationStyle::OverCurrentContext)
        for (ViewController* screen = source; screen; screen = screen->parentViewController())
            if (screen->definesPresentationContext()) return topOfChain(screen);
    ViewController* root = source;
    while (root->parentViewController() && !root->isPresented()) root = root->parentViewController();
    return topOfChain(root);
}

// A screen on its way out presents nothing more: what it would present goes over the screen it
// leaves behind.
ViewController* PresentationStack::remainingPresenter(ViewController* presenter) const {
    for (Entry* entry = entryOf(presenter); entry && entry->dismissing; entry = entryOf(presenter))
        presenter = entry->presenter;
    return presenter;
}

PresentationStack::Entry* PresentationStack::topmostRemainingAbove(const Entry& entry) const {
    for (auto it = entries_.rbegin(); it != entries_.rend() && it->get() != &entry; ++it)
        if (!(*it)->dismissing) return it->get();
    return nullptr;
}

QWidget* PresentationStack::contextFor(ViewController* presenter, PresentationStyle style) const {
    return style == PresentationStyle::OverCurrentContext ? static_cast<QWidget*>(presenter) : window_;
}

void PresentationStack::placeContainer(Entry& entry) {
    if (!entry.container || !entry.context) return;
    const QRect area = entry.context == window_ ? window_->rect()
                                                : QRect(entry.context->mapTo(window_, QPoint(0, 0)), entry.context->size());
    entry.container->setGeometry(area);
    if (entry.controller) entry.controller->containerViewWillLayoutSubviews();
}

void PresentationStack::present(ViewController* source, ViewController* presented, bool animated, Completion completion) {
    if (settling_) {
        deferPresentation(source, presented, animated, std::move(completion));
        return;
    }
    finishRunningTransition();
    if (presented->isPresented()) {
        qWarning("%s is already presented", presented->metaObject()->className());
        return;
    }
    auto owned = std::make_unique<Entry>();
    Entry& entry = *owned;
    entry.style = presented->modalPresentationStyle();
    entry.presented = presented;
    entry.presenter = presenterFor(source, entry.style);
    entry.context = contextFor(entry.presenter, entry.style);
    if (entry.context != window_) entry.context->installEventFilter(this);
    entry.container = new QWidget(window_);
    entry.container->setAutoFillBackground(entry.style == PresentationStyle::FullWindow);
    placeContainer(entry);

    entry.presenter->presentedController_ = presented;
    presented->presentingController_ = entry.presenter;
    presented->setParent(entry.container);
    // A screen laid in another's view takes the window's traits when they change, not when it is
    // made: one made since the last change (the start's sections, made after the theme was
    // applied) takes them now, so that the screen it presents does not inherit its defaults.
    ViewController* presenter = entry.presenter;
    if (!presenter->parentViewController() && !presenter->isPresented() && presenter != window_->rootViewController()
        && presenter->hostWindow() == window_)
        presenter->applyTraits(window_->traitCollection());
    presented->applyTraits(presenter->traitCollection());
    presented->loadViewIfNeeded();

    TransitioningDelegate* delegate =
        entry.style == PresentationStyle::Custom ? presented->transitioningDelegate() : nullptr;
    if (delegate) entry.controller = delegate->presentationController(presented, entry.presenter, source);
    if (!entry.controller && entry.style == PresentationStyle::Popover)
        entry.controller = std::make_unique<PopoverPresentationController>(presented, entry.presenter);
    if (!entry.controller) entry.controller = std::make_unique<PresentationController>(presented, entry.presenter);
    entry.controller->container_ = entry.container;
    if (delegate) entry.animator = delegate->animatorForPresentation(presented, entry.presenter, source);
    if (!entry.animator && entry.style != PresentationStyle::Popover) entry.animator = std::make_unique<CoverVerticalAnimator>();
    entries_.push_back(std::move(owned));

    const bool animates = animated && entry.animator;
    const QRect frame = entry.controller->frameOfPresentedViewInContainerView();
    auto context = std::make_shared<TransitionContext>(
        entry.container, entry.presenter, presented, true, animates, frame,
        [self = QPointer(this), screen = QPointer(presented), completion = std::move(completion)](bool completed) {
            if (self && screen) self->finishPresenting(self->entryOf(screen), completed, completion);
        });
    entry.controller->animated_ = animates;
    entry.controller->duration_ = entry.animator ? entry.animator->transitionDuration(*context) : 0;

    entry.container->show();
    entry.container->raise();
    entry.controller->presentationTransitionWillBegin();
    presented->setGeometry(frame);
    presented->show();
    presented->raise();
    if (entry.style == PresentationStyle::FullWindow) entry.presenter->beginAppearanceTransition(false, animated);
    presented->beginAppearanceTransition(true, animated);
    running_ = context;
    if (animates) entry.animator->animateTransition(context);
    else context->completeTransition(true);
}

// Asked for from a hook of a dismissal under way, the presentation starts once the stack has
// settled; by then a leaving source is gone, so the screen that stays presents instead.
void PresentationStack::deferPresentation(ViewController* source, ViewController* presented, bool animated,
                                          Completion completion) {
    ViewController* presenter = presenterFor(source, presented->modalPresentationStyle());
    if (ViewController* stays = remainingPresenter(presenter); stays != presenter) source = stays;
    deferred_.push_back([this, source = QPointer(source), presented = QPointer(presented), animated,
                         completion = std::move(completion)]() mutable {
        if (source && presented) present(source, presented, animated, std::move(completion));
    });
}

void PresentationStack::endSettling() {
    if (--settling_ > 0) return;
    for (auto& presentation : std::exchange(deferred_, {})) presentation();
}

void PresentationStack::finishPresenting(Entry* entry, bool completed, Completion completion) {
    running_.reset();
    if (!entry) return;
    // The hooks below may end the presentation, and the entry with it.
    const QPointer<ViewController> presented = entry->presented;
    entry->controller->presentationTransitionDidEnd(completed);
    if (entry->style == PresentationStyle::FullWindow && entry->presenter) entry->presenter->endAppearanceTransition();
    if (entry->presented) entry->presented->endAppearanceTransition();
    if (completed && presented) takeKeyboard(presented);
    if (completion) completion();
}

// The keyboard leaves the screens a presentation covers: their widgets would take Escape and
// every other key meant for what lies on top.
void PresentationStack::takeKeyboard(ViewController* presented) {
    const Entry* entry = entryOf(presented);
    if (!entry || entry->dismissing || !entry->container) return;
    const QWidget* focused = window_->focusWidget();
    if (focused && entry->container->isAncestorOf(focused)) return;
    presented->setFocus(Qt::OtherFocusReason);
}

// What goes is what the source (or a container around it) presents, else the presentation the
// source belongs to. With nothing to dismiss the completion still runs.
void PresentationStack::dismiss(ViewController* source, bool animated, Completion completion) {
    finishRunningTransition();
    ViewController* target = source->presentedViewController();
    for (ViewController* screen = source; !target && screen; screen = screen->parentViewController())
        if (screen->isPresented()) target = screen;
    Entry* entry = entryOf(target);
    if (!entry) {
        if (completion) completion();
        return;
    }
    if (entry->dismissing) {
        if (completion) entry->waiting.push_back(std::move(completion));
        return;
    }
    dismissEntry(entry, animated, std::move(completion));
}

// Screens presented above the one dismissed go first, at once, top down (those already on their
// way out finish on their own). The entry is marked first, so that the hooks of any of them
// asking for this dismissal again find it under way.
void PresentationStack::dismissEntry(Entry* entry, bool animated, Completion completion) {
    entry->dismissing = true;
    std::shared_ptr<TransitionContext> context;
    {
        ++settling_;
        const auto settled = qScopeGuard([this] { endSettling(); });
        while (Entry* above = topmostRemainingAbove(*entry)) dismissEntry(above, false, {});
        context = beginDismissal(*entry, animated, std::move(completion));
    }
    // A presentation asked for from the hooks has finished the dismissal already.
    if (context->isComplete()) return;
    if (context->isAnimated()) entry->animator->animateTransition(context);
    else context->completeTransition(true);
}

std::shared_ptr<TransitionContext> PresentationStack::beginDismissal(Entry& entry, bool animated, Completion completion) {
    ViewController* presented = entry.presented;
    TransitioningDelegate* delegate =
        entry.style == PresentationStyle::Custom && presented ? presented->transitioningDelegate() : nullptr;
    entry.animator = delegate ? delegate->animatorForDismissal(presented) : nullptr;
    if (!entry.animator && entry.style != PresentationStyle::Popover) entry.animator = std::make_unique<CoverVerticalAnimator>();
    const bool animates = animated && entry.animator && presented;
    auto context = std::make_shared<TransitionContext>(
        entry.container, presented, entry.presenter, false, animates, presented ? presented->geometry() : QRect(),
        [self = QPointer(this), entry = &entry, completion = std::move(completion)](bool) {
            if (self) self->finishDismissing(entry, completion);
            else if (completion) completion();
        });
    entry.controller->animated_ = animates;
    entry.controller->duration_ = entry.animator ? entry.animator->transitionDuration(*context) : 0;
    entry.controller->dismissalTransitionWillBegin();
    if (entry.style == PresentationStyle::FullWindow && entry.presenter)
        entry.presenter->beginAppearanceTransition(true, animated);
    if (presented) presented->beginAppearanceTransition(false, animated);
    running_ = context;
    return context;
}

// Only its own dismissal removes an entry, so one no longer listed has finished already. The
// completions of dismissals asked for again run after the first one's.
void PresentationStack::finishDismissing(Entry* entry, Completion completion) {
    running_.reset();
    std::unique_ptr<Entry> owned;
    if (std::any_of(entries_.begin(), entries_.end(), [entry](const auto& e) { return e.get() == entry; })) {
        ++settling_;
        const auto settled = qScopeGuard([this] { endSettling(); });
        endDismissal(*entry);
        owned = takeEntry(entry);
    }
    if (completion) completion();
    if (owned)
        for (const auto& waiting : owned->waiting) waiting();
}

void PresentationStack::endDismissal(Entry& entry) {
    entry.controller->dismissalTransitionDidEnd(true);
    if (entry.presented) entry.presented->endAppearanceTransition();
    if (entry.style == PresentationStyle::FullWindow && entry.presenter) entry.presenter->endAppearanceTransition();
    if (entry.presenter && entry.presenter->presentedController_ == entry.presented)
        entry.presenter->presentedController_ = nullptr;
    if (entry.presented) entry.presented->presentingController_ = nullptr;
}

// The presented screen and its container are deleted on a later turn: the dismissal may have
// started inside one of their own event handlers.
std::unique_ptr<PresentationStack::Entry> PresentationStack::takeEntry(Entry* entry) {
    auto found = std::find_if(entries_.begin(), entries_.end(), [entry](const auto& e) { return e.get() == entry; });
    std::unique_ptr<Entry> owned = std::move(*found);
    entries_.erase(found);
    if (owned->context && owned->context != window_ &&
        std::none_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->context == owned->context; }))
        owned->context->removeEventFilter(this);
    if (owned->container) {
        owned->container->hide();
        owned->container->deleteLater();
    }
    owned->controller.release()->deleteLater();
    return owned;
}

QList<ViewController*> PresentationStack::presentedControllers() const {
    QList<ViewController*> screens;
    for (const auto& entry : entries_)
        if (entry->presented) screens.append(entry->presented);
    return screens;
}

QList<ViewController*> PresentationStack::visibleControllers() const {
    QList<ViewController*> screens;
    for (const auto& entry : entries_) {
        if (entry->style == PresentationStyle::FullWindow) screens.clear();
        if (entry->presented) screens.append(entry->presented);
    }
    return screens;
}

bool PresentationStack::coversRoot() const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [](const auto& entry) { return entry->style == PresentationStyle::FullWindow; });
}

void PresentationStack::finishRunningTransition() {
    if (auto running = std::exchange(running_, nullptr)) running->finishNow();
}

bool PresentationStack::clickOutsideTop() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if ((*it)->dismissing) continue;
        return (*it)->controller && (*it)->controller->clickOutside();
    }
    return false;
}

bool PresentationStack::escapeTop() {
    if (clickOutsideTop()) return true;
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
        if ((*it)->dismissing) continue;
        ViewController* screen = (*it)->presented;
        if (const auto* navigation = qobject_cast<UINavigationController*>(screen)) screen = navigation->topViewController();
        auto* closable = dynamic_cast<EscapeClosable*>(screen);
        return closable && closable->escapePressed();
    }
    return false;
}

// An Escape that no widget of the window took closes the top presentation, as a click outside it
// or its close button would.
bool PresentationStack::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && escapeTop()) return true;
    }
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        for (const auto& entry : entries_)
            if (entry->context == watched) placeContainer(*entry);
    return QObject::eventFilter(watched, event);
}

}  // namespace kuldar
