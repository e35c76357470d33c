#pragma once

#include "app/platform/PresentationStyle.h"
#include "app/platform/TraitCollection.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

namespace kuldar {

class UINavigationController;
class NavigationItem;
class PresentationStack;
class Segue;
class TransitioningDelegate;
class Window;

// A screen: a widget with the life-cycle hooks that containers (the window, a navigation stack,
// a presentation, a parent screen) call once per transition, in order. Screens build their
// widgets in code (the constructor or viewDidLoad) and keep their logic testable offscreen.
class ViewController : public QWidget {
    Q_OBJECT
public:
    using Completion = std::function<void()>;
    enum class Appearance { Disappeared, Appearing, Appeared, Disappearing };

    explicit ViewController(QWidget* parent = nullptr);
    ~ViewController() override;

    // Runs viewDidLoad() once (after the scene's embed segues); containers call it before the
    // first appearance.
    void loadViewIfNeeded();
    bool isViewLoaded() const { return viewLoaded_; }

    // Containers drive the hooks through these. A transition begun while the opposite one is
    // under way first completes that one, so each hook still fires once, in order; beginning a
    // transition the controller is already in, or ending none, does nothing.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();
    Appearance appearance() const { return appearance_; }

    QString title() const;
    void setTitle(const QString& title);
    NavigationItem* navigationItem();

    // Child containment: the child's widget goes into `container`'s layout when it has one, or
    // is parented to `container` (this screen when none). A removed child belongs to the caller.
    void addChildViewController(ViewController* child, QWidget* container = nullptr);
    void removeFromParentViewController();
    ViewController* parentViewController() const { return parent_; }
    const QList<ViewController*>& childViewControllers() const { return children_; }
    UINavigationController* navigationController() const;

    // Modal presentation over the window. A presented controller belongs to the presentation
    // and is deleted once its dismissal has ended; keep a QPointer to it, never a raw pointer.
    void present(ViewController* controller, bool animated, Completion completion = {});
    // Dismisses what this screen presents, or else the presentation this screen belongs to.
    void dismiss(bool animated, Completion completion = {});
    ViewController* presentedViewController() const;
    ViewController* presentingViewController() const;
    bool isPresented() const { return presentingController_ != nullptr; }

    PresentationStyle modalPresentationStyle() const { return presentationStyle_; }
    void setModalPresentationStyle(PresentationStyle style) { presentationStyle_ = style; }
    // Not owned: the presenting screen keeps the delegate for as long as this screen is up.
    TransitioningDelegate* transitioningDelegate() const { return transitioningDelegate_; }
    void setTransitioningDelegate(TransitioningDelegate* delegate) { transitioningDelegate_ = delegate; }
    void setPopoverSource(QWidget* anchor, const QRect& rectInAnchor = {});
    QWidget* popoverSourceView() const { return popoverAnchor_; }
    QRect popoverSourceRect() const { return popoverRect_; }
    bool definesPresentationContext() const { return definesContext_; }
    void setDefinesPresentationContext(bool defines) { definesContext_ = defines; }
    QSize preferredContentSize() const { return preferredContentSize_; }
    void setPreferredContentSize(const QSize& size) { preferredContentSize_ = size; }

    Window* hostWindow() const;
    const TraitCollection& traitCollection() const { return traits_; }

    // The storyboard and scene this controller was made from (empty when made directly).
    QString storyboardName() const { return storyboard_; }
    QString sceneIdentifier() const { return scene_; }
    bool performSegue(const QString& identifier, const QVariant& sender = {});
    bool canPerformSegue(const QString& identifier) const;
    // Called on the source before every segue it starts, embed and unwind segues included.
    virtual void prepareForSegue(Segue& segue, const QVariant& sender);
    // Unwind segues end at the nearest screen below the source that has the named action.
    void addUnwindAction(const QString& name, std::function<void(Segue&)> action);
    bool hasUnwindAction(const QString& name) const { return unwindActions_.contains(name); }
    void runUnwindAction(const QString& name, Segue& segue);

protected:
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    virtual void traitCollectionDidChange(const TraitCollection& /*previous*/) {}
    // The children whose appearance follows this controller's: all of them by default.
    virtual QList<ViewController*> childrenFollowingAppearance() const { return children_; }

    // For containers: make `child` a child controller without placing its widget.
    void adoptChild(ViewController* child);
    void releaseChild(ViewController* child);

private:
    friend class PresentationStack;
    friend class SceneRegistry;
    friend class Window;

    void applyTraits(const TraitCollection& traits);
    void takeTraits(const TraitCollection& traits, std::vector<std::pair<QPointer<ViewController>, TraitCollection>>& changed);

    bool viewLoaded_ = false;
    Appearance appearance_ = Appearance::Disappeared;
    bool animatedTransition_ = false;
    TraitCollection traits_;
    NavigationItem* navigationItem_ = nullptr;

    ViewController* parent_ = nullptr;
    QList<ViewController*> children_;

    ViewController* presentedController_ = nullptr;
    ViewController* presentingController_ = nullptr;
    PresentationStyle presentationStyle_ = PresentationStyle::FullWindow;
    TransitioningDelegate* transitioningDelegate_ = nullptr;
    QPointer<QWidget> popoverAnchor_;
    QRect popoverRect_;
    bool definesContext_ = false;
    QSize preferredContentSize_;

    QString storyboard_;
    QString scene_;
    QHash<QString, std::function<void(Segue&)>> unwindActions_;
};

}  // namespace kuldar
