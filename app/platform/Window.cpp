#include "app/platform/Window.h"

#include "app/platform/PresentationStack.h"
#include "app/platform/ViewController.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QShowEvent>

namespace kuldar {

namespace {

QList<Window*>& windows() {
    static QList<Window*> all;
    return all;
}

// The screens of `window` placed in a view of another (a row of a nested list, a page a cell
// hosts) without being made its child controller: no parent hands them the window's traits.
QList<QPointer<ViewController>> screensLaidInOthers(const Window& window, const ViewController* root,
                                                    const QList<ViewController*>& presented) {
    QList<QPointer<ViewController>> unparented;  // a hook may delete screens
    for (ViewController* screen : window.findChildren<ViewController*>())
        if (screen != root && !screen->parentViewController() && !presented.contains(screen) && screen->hostWindow() == &window)
            unparented.append(screen);
    return unparented;
}

}  // namespace

Window::Window(QWidget* parent) : QWidget(parent), presentations_(new PresentationStack(this)) {
    windows().append(this);
}

Window::~Window() { windows().removeOne(this); }

InterfaceStyle Window::systemUserInterfaceStyle() {
    return QApplication::palette().color(QPalette::Window).lightness() < 128 ? InterfaceStyle::Dark : InterfaceStyle::Light;
}

void Window::setRootViewController(ViewController* root) {
    presentations_->finishRunningTransition();
    ViewController* old = root_;
    if (old == root) return;
    const bool onScreen = isVisible() && !presentations_->coversRoot();
    if (old && onScreen) {
        old->beginAppearanceTransition(false, false);
        old->endAppearanceTransition();
    }
    root_ = root;
    if (root) {
        root->setParent(this);
        root->setGeometry(rect());
        root->applyTraits(traitCollection());
        root->loadViewIfNeeded();
        root->show();
        root->lower();
        if (onScreen) {
            root->beginAppearanceTransition(true, false);
            root->endAppearanceTransition();
        }
    }
    if (old) {
        old->hide();
        old->deleteLater();
    }
}

ViewController* Window::rootViewController() const { return root_; }

namespace {
QPointer<Window>& madeKey() {
    static QPointer<Window> window;
    return window;
}
}  // namespace

Window* Window::keyWindow() {
    if (Window* key = madeKey(); key && key->isVisible()) return key;
    for (Window* window : windows())
        if (window->isVisible()) return window;
    return nullptr;
}

void Window::makeKeyAndVisible() {
    madeKey() = this;
    show();
    raise();
}

QList<Window*> Window::allWindows() { return windows(); }

void Window::setOverrideUserInterfaceStyle(InterfaceStyle style) {
    overrideStyle_ = style;
    refreshTraits();
}

TraitCollection Window::traitCollection() const {
    TraitCollection traits;
    traits.userInterfaceStyle = overrideStyle_ != InterfaceStyle::Unspecified ? overrideStyle_ : systemUserInterfaceStyle();
    traits.layoutDirection = layoutDirection();
    traits.userInterfaceIdiom = Device::idiom();
    return traits;
}

void Window::refreshTraits() {
    const TraitCollection traits = traitCollection();
    if (root_) root_->applyTraits(traits);
    const QList<ViewController*> presented = presentations_->presentedControllers();
    for (ViewController* screen : presented) screen->applyTraits(traits);
    // A screen laid in another's view takes the window's traits here, so that a change of style
    // made while it is on screen reaches it too.
    for (const QPointer<ViewController>& screen : screensLaidInOthers(*this, root_, presented)) {
        // One made since the last change was styled for the traits then in force, which it never
        // received: it takes them first, so that the change back from them reaches it too.
        if (screen && screen->traitCollection() != deliveredTraits_) screen->applyTraits(deliveredTraits_);
        if (screen) screen->applyTraits(traits);
    }
    if (traits == deliveredTraits_) return;
    deliveredTraits_ = traits;
    QEvent changed(traitChangeEventType());
    QList<QPointer<QWidget>> widgets;  // a handler may delete widgets
    for (QWidget* widget : findChildren<QWidget*>()) widgets.append(widget);
    for (const QPointer<QWidget>& widget : widgets)
        if (widget) QCoreApplication::sendEvent(widget, &changed);
}

QList<ViewController*> Window::visibleControllers() const {
    QList<ViewController*> screens;
    if (root_ && !presentations_->coversRoot()) screens.append(root_);
    screens.append(presentations_->visibleControllers());
    return screens;
}

void Window::transitionVisible(bool appearing) {
    presentations_->finishRunningTransition();
    const QList<ViewController*> screens = visibleControllers();
    for (ViewController* screen : screens) screen->beginAppearanceTransition(appearing, false);
    for (ViewController* screen : screens) screen->endAppearanceTransition();
}

// A window minimised or restored by the user keeps its screens as they are.
void Window::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!event->spontaneous()) transitionVisible(true);
}

void Window::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (!event->spontaneous()) transitionVisible(false);
}

void Window::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (root_) root_->setGeometry(rect());
}

void Window::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange || event->type() == QEvent::PaletteChange) refreshTraits();
}

}  // namespace kuldar
