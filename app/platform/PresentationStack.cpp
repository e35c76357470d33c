#include "app/platform/PresentationStack.h"

#include "app/platform/CoverVerticalAnimator.h"
#include "app/platform/PopoverPresentationController.h"
#include "app/platform/TransitionContext.h"
#include "app/platform/TransitioningDelegate.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"

#include <QEvent>

namespace kuldar {

struct PresentationStack::Entry {
    PresentationStyle style = PresentationStyle::FullWindow;
    QPointer<ViewController> presented;
    QPointer<ViewController> presenter;
    QPointer<QWidget> context;  // the widget whose area the container covers
    QPointer<QWidget> container;
    std::unique_ptr<PresentationController> controller;
    std::unique_ptr<TransitionAnimator> animator;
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
    presented->applyTraits(entry.presenter->traitCollection());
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

void PresentationStack::finishPresenting(Entry* entry, bool completed, Completion completion) {
    running_.reset();
    if (!entry) return;
    entry->controller->presentationTransitionDidEnd(completed);
    if (entry->style == PresentationStyle::FullWindow && entry->presenter) entry->presenter->endAppearanceTransition();
    if (entry->presented) entry->presented->endAppearanceTransition();
    if (completion) completion();
}

// What goes is what the source (or a container around it) presents, else the presentation the
// source belongs to. With nothing to dismiss the completion still runs.
void PresentationStack::dismiss(ViewController* source, bool animated, Completion completion) {
    finishRunningTransition();
    ViewController* target = source->presentedViewController();
    for (ViewController* screen = source; !target && screen; screen = screen->parentViewController())
        if (screen->isPresented()) target = screen;
    Entry* entry = target ? entryOf(target) : nullptr;
    if (!entry) {
        if (completion) completion();
        return;
    }
    dismissEntry(entry, animated, std::move(completion));
}

// Screens presented above the one dismissed go first, at once, top down.
void PresentationStack::dismissEntry(Entry* entry, bool animated, Completion completion) {
    while (!entries_.empty() && entries_.back().get() != entry) dismissEntry(entries_.back().get(), false, {});
    ViewController* presented = entry->presented;
    TransitioningDelegate* delegate =
        entry->style == PresentationStyle::Custom ? presented->transitioningDelegate() : nullptr;
    entry->animator = delegate ? delegate->animatorForDismissal(presented) : nullptr;
    if (!entry->animator && entry->style != PresentationStyle::Popover) entry->animator = std::make_unique<CoverVerticalAnimator>();
    const bool animates = animated && entry->animator;
    auto context = std::make_shared<TransitionContext>(
        entry->container, presented, entry->presenter, false, animates, presented->geometry(),
        [self = QPointer(this), screen = QPointer(presented), completion = std::move(completion)](bool) {
            if (self) self->finishDismissing(self->entryOf(screen), completion);
            else if (completion) completion();
        });
    entry->controller->animated_ = animates;
    entry->controller->duration_ = entry->animator ? entry->animator->transitionDuration(*context) : 0;
    entry->controller->dismissalTransitionWillBegin();
    if (entry->style == PresentationStyle::FullWindow && entry->presenter)
        entry->presenter->beginAppearanceTransition(true, animated);
    presented->beginAppearanceTransition(false, animated);
    running_ = context;
    if (animates) entry->animator->animateTransition(context);
    else context->completeTransition(true);
}

// The presented screen and its container are deleted on a later turn: the dismissal may have
// started inside one of their own event handlers.
void PresentationStack::finishDismissing(Entry* entry, Completion completion) {
    running_.reset();
    if (entry) {
        entry->controller->dismissalTransitionDidEnd(true);
        if (entry->presented) entry->presented->endAppearanceTransition();
        if (entry->style == PresentationStyle::FullWindow && entry->presenter) entry->presenter->endAppearanceTransition();
        if (entry->presenter) entry->presenter->presentedController_ = nullptr;
        if (entry->presented) entry->presented->presentingController_ = nullptr;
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
    }
    if (completion) completion();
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

bool PresentationStack::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move)
        for (const auto& entry : entries_)
            if (entry->context == watched) placeContainer(*entry);
    return QObject::eventFilter(watched, event);
}

}  // namespace kuldar
