/*
 * Drives a screen through loading, appearing and disappearing, and keeps the links between screens
 * that contain or present one another. Containers call the begin and end transition methods in
 * pairs; each changes the screen's appearance state, runs its hook and passes the call to the
 * children that follow it. Adopting a child hands it the parent's traits and loads it, and later
 * trait changes travel down the same tree. Presentation is passed to the host window's stack and
 * segues to the scene registry.
 */
#include "app/platform/ViewController.h"

#include "app/platform/UINavigationController.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/platform/Window.h"

#include <QLayout>

namespace kuldar {

ViewController::ViewController(QWidget* parent) : QWidget(parent) {
    traits_.userInterfaceIdiom = Device::idiom();
    // Every screen can end an unwind segue that names this do-nothing action.
    addUnwindAction(QStringLiteral("defaultUnwind"), [](Segue&) {});
}

// Widgets delete their children after this body has run, so every link to another controller
// is cut here, while both sides still exist.
ViewController::~ViewController() {
    // A child widget is destroyed after this object's members are gone. With parent_ still set,
    // its destructor would remove itself from a list that no longer exists.
    for (ViewController* child : std::as_const(children_)) child->parent_ = nullptr;
    if (parent_) parent_->children_.removeOne(this);
    if (presentedController_) presentedController_->presentingController_ = nullptr;
    if (presentingController_) presentingController_->presentedController_ = nullptr;
}

void ViewController::loadViewIfNeeded() {
    if (viewLoaded_) return;
    // Set before the work starts, so that a call coming back here from an embed segue or from
    // viewDidLoad() does not load twice.
    viewLoaded_ = true;
    SceneRegistry::shared().performEmbedSegues(this);
    viewDidLoad();
}

void ViewController::beginAppearanceTransition(bool appearing, bool animated) {
    if (appearing) {
        if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared) return;
        // When a screen is called back while leaving, viewDidDisappear runs here, for its children
        // too, before viewWillAppear below.
        if (appearance_ == Appearance::Disappearing) endAppearanceTransition();
        // Loading comes before the state changes: children added in viewDidLoad() then do not join
        // by themselves but are started by the loop at the end.
        loadViewIfNeeded();
        appearance_ = Appearance::Appearing;
        // Kept because endAppearanceTransition() takes no argument and its hook needs the same
        // flag.
        animatedTransition_ = animated;
        viewWillAppear(animated);
    } else {
        if (appearance_ == Appearance::Disappearing || appearance_ == Appearance::Disappeared) return;
        if (appearance_ == Appearance::Appearing) endAppearanceTransition();
        appearance_ = Appearance::Disappearing;
        animatedTransition_ = animated;
        viewWillDisappear(animated);
    }
    // The list is read after the hook has run. A child the hook added has already begun appearing,
    // and its second call returns early.
    for (ViewController* child : childrenFollowingAppearance()) child->beginAppearanceTransition(appearing, animated);
}

void ViewController::endAppearanceTransition() {
    if (appearance_ == Appearance::Appearing) {
        // The state moves on before the hook, so a child added in viewDidAppear() goes through its
        // whole appearance at once, and the loop below then finds nothing to end for it.
        appearance_ = Appearance::Appeared;
        viewDidAppear(animatedTransition_);
    } else if (appearance_ == Appearance::Disappearing) {
        appearance_ = Appearance::Disappeared;
        viewDidDisappear(animatedTransition_);
    } else {
        return;
    }
    for (ViewController* child : childrenFollowingAppearance()) child->endAppearanceTransition();
}

QString ViewController::title() const { return navigationItem_ ? navigationItem_->title() : QString(); }

void ViewController::setTitle(const QString& title) { navigationItem()->setTitle(title); }

// Made on first use; title() reads without creating one and gives an empty string until then.
NavigationItem* ViewController::navigationItem() {
    if (!navigationItem_) navigationItem_ = new NavigationItem(this);
    return navigationItem_;
}

void ViewController::adoptChild(ViewController* child) {
    if (child->parent_ == this) return;
    // The old parent lets go first, so a child is never in two lists. This only cuts the link and
    // runs no appearance hooks.
    if (child->parent_) child->parent_->releaseChild(child);
    children_.append(child);
    child->parent_ = this;
    // Traits go in before loading, so that viewDidLoad() can already build with the parent's style
    // and direction.
    child->applyTraits(traits_);
    child->loadViewIfNeeded();
}

void ViewController::releaseChild(ViewController* child) {
    if (children_.removeOne(child)) child->parent_ = nullptr;
}

// A child added while this screen is on screen (or coming) joins its appearance at once.
void ViewController::addChildViewController(ViewController* child, QWidget* container) {
    adoptChild(child);
    QWidget* into = container ? container : this;
    if (into->layout()) into->layout()->addWidget(child);
    else child->setParent(into);
    // Changing a widget's parent hides it, so it has to be shown explicitly.
    child->show();
    if (appearance_ == Appearance::Appearing || appearance_ == Appearance::Appeared) {
        child->beginAppearanceTransition(true, false);
        // While this screen is still appearing, the child is left appearing too, and both finish
        // in this screen's endAppearanceTransition().
        if (appearance_ == Appearance::Appeared) child->endAppearanceTransition();
    }
}

void ViewController::removeFromParentViewController() {
    if (!parent_) return;
    // The hooks run while parent_ is still set, so they can reach the parent and the navigation
    // controller. For a screen that has already disappeared both calls do nothing.
    beginAppearanceTransition(false, false);
    endAppearanceTransition();
    parent_->releaseChild(this);
    setParent(nullptr);
}

UINavigationController* ViewController::navigationController() const {
    // The search starts at the parent, so a navigation controller finds the one around it and not
    // itself.
    for (ViewController* ancestor = parent_; ancestor; ancestor = ancestor->parent_)
        if (auto* navigation = qobject_cast<UINavigationController*>(ancestor)) return navigation;
    return nullptr;
}

void ViewController::present(ViewController* controller, bool animated, Completion completion) {
    Window* window = hostWindow();
    if (!window) {
        qWarning("%s is not in a window, so it cannot present %s", metaObject()->className(),
                 controller->metaObject()->className());
        return;
    }
    window->presentations().present(this, controller, animated, std::move(completion));
}

void ViewController::dismiss(bool animated, Completion completion) {
    // Without a window there is nothing to dismiss, so the completion runs at once and the caller
    // can carry on.
    if (Window* window = hostWindow()) window->presentations().dismiss(this, animated, std::move(completion));
    else if (completion) completion();
}

// A child answers for its ancestors, as the screen that presents is often a container.
ViewController* ViewController::presentedViewController() const {
    for (const ViewController* screen = this; screen; screen = screen->parent_)
        if (screen->presentedController_) return screen->presentedController_;
    return nullptr;
}

// Walks up to the nearest ancestor that was presented, so a child inside a presented container
// gets an answer, whereas isPresented() looks at this screen alone.
ViewController* ViewController::presentingViewController() const {
    for (const ViewController* screen = this; screen; screen = screen->parent_)
        if (screen->presentingController_) return screen->presentingController_;
    return nullptr;
}

void ViewController::setPopoverSource(QWidget* anchor, const QRect& rectInAnchor) {
    // Held in a QPointer, so it turns null if the anchor is deleted before the popover uses it.
    popoverAnchor_ = anchor;
    popoverRect_ = rectInAnchor;
}

// The nearest window around the screen: a window laid over another one inside it (the overlay of
// a full-window screen) hosts its own screens.
Window* ViewController::hostWindow() const {
    for (QWidget* widget = parentWidget(); widget; widget = widget->parentWidget())
        if (auto* host = qobject_cast<Window*>(widget)) return host;
    return nullptr;
}

bool ViewController::performSegue(const QString& identifier, const QVariant& sender) {
    return SceneRegistry::shared().performSegue(this, identifier, sender);
}

bool ViewController::canPerformSegue(const QString& identifier) const {
    return SceneRegistry::shared().hasSegue(storyboard_, scene_, identifier);
}

void ViewController::prepareForSegue(Segue&, const QVariant&) {}

void ViewController::addUnwindAction(const QString& name, std::function<void(Segue&)> action) {
    // A later action under the same name replaces the earlier one, so a screen can put its own in
    // place of "defaultUnwind".
    unwindActions_.insert(name, std::move(action));
}

void ViewController::runUnwindAction(const QString& name, Segue& segue) {
    // This is a copy, so the action may replace its own entry while it runs. An unknown name gives
    // an empty function and nothing happens.
    const auto action = unwindActions_.value(name);
    if (action) action(segue);
}

// The whole tree takes the new traits before any hook runs, so that a container's hook already
// reads its children's new traits (a stack recolours its top screen's bar by that screen's
// style); the hooks then run parents first.
void ViewController::applyTraits(const TraitCollection& traits) {
    // Each entry pairs a screen with the traits it had before, which is what its hook receives.
    std::vector<std::pair<QPointer<ViewController>, TraitCollection>> changed;
    takeTraits(traits, changed);
    for (const auto& [screen, previous] : changed)
        if (screen) screen->traitCollectionDidChange(previous);  // a hook may delete screens
}

void ViewController::takeTraits(const TraitCollection& traits,
                                std::vector<std::pair<QPointer<ViewController>, TraitCollection>>& changed) {
    // Stops the walk for the whole branch: children receive their parent's traits on adoption, so
    // an unchanged screen's children are taken to be up to date.
    if (traits == traits_) return;
    // Recorded before traits_ is overwritten and before the children are visited, which gives the
    // hooks the old value and the parents-first order.
    changed.emplace_back(this, traits_);
    traits_ = traits;
    setLayoutDirection(traits.layoutDirection);
    for (ViewController* child : std::as_const(children_)) child->takeTraits(traits, changed);
}

}  // namespace kuldar
