/*
 * Sizes, shows, dismisses and paints a popup card. Laid over a host, the card becomes the host's
 * child above a dimming view, slides in, and is taken away by a collapse whose callback undoes the
 * hosting; presented by a controller, it leaves the entrance and exit to that presentation. The
 * two animation runs are kept so that a new showing or dismissal can finish the one under way
 * first. While hosted, an event filter on the host keeps the card centred and catches Escape.
 */
#include "app/ui/popups/base/PopupViewController.h"

#include "app/platform/Animator.h"
#include "app/platform/PresentationController.h"
#include "app/platform/TransitionContext.h"
#include "app/platform/Window.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"
#include "link/platform/MainQueue.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace kuldar {

PopupViewController::PopupViewController(QWidget* parent) : ModalViewController(parent) {}

// A popup deleted while on screen takes its dimming with it.
PopupViewController::~PopupViewController() {
    // The dimming is a child of the host, not of the popup, so it would outlive the popup without
    // this.
    if (dimmingView_) dimmingView_->deleteLater();
}

// Called after construction, so the virtual size methods reach the subclass and find the layout
// its constructor built.
void PopupViewController::awakeFromNib() {
    setTransitioningDelegate(this);
    setModalPresentationStyle(PresentationStyle::Custom);
    loadViewIfNeeded();
}

void PopupViewController::viewDidLoad() {
    modalTransitioningDelegate_.ignoreTapToDismiss = true;
    calculatePreferredContentSize();
}

// An alpha of 204 out of 255 is 80 percent black.
QColor PopupViewController::dimmingColor() { return QColor(0, 0, 0, 204); }

double PopupViewController::preferredWidth() const {
    const Window* key = Macros::keyWindow();
    // In a key window 400 wide a phone popup gets min(300, 360) = 300; in one 320 wide it gets
    // 288. Without a key window the width is 0, which showFromView takes as a size still to be
    // worked out.
    return std::min(Macros::isIpad() ? 450.0 : 300.0, key ? 0.9 * key->width() : 0.0);
}

double PopupViewController::preferredHeight() const {
    const Window* key = Macros::keyWindow();
    // Content 400 high asks for 410: a window 600 high allows 540 and leaves it so, while one 400
    // high cuts it to 360.
    return std::min(fittedHeight() + 10, key ? 0.9 * key->height() : 0.0);
}

namespace {
// Layouts keep the sizes they measured last; a height set inside a nested layout since then must
// be measured again.
void invalidateRecursively(QLayoutItem* item) {
    item->invalidate();
    if (QLayout* layout = item->layout())
        for (int i = 0; i < layout->count(); ++i) invalidateRecursively(layout->itemAt(i));
}
}  // namespace

double PopupViewController::fittedHeight() const {
    QLayout* content = layout();
    // Without a layout the hint can be negative, hence the floor of 0.
    if (!content) return std::max(0, minimumSizeHint().height());
    invalidateRecursively(content);
    return content->totalMinimumSize().height();
}

void PopupViewController::calculatePreferredContentSize() {
    // Rounding down keeps the size within the cap: 0.9 of 333 is 299.7, so the width becomes 299.
    const QSize size(static_cast<int>(std::floor(preferredWidth())), static_cast<int>(std::floor(preferredHeight())));
    Macros::DebugLog(QStringLiteral("preferredContentSize: %1 x %2").arg(size.width()).arg(size.height()));
    setPreferredContentSize(size);
}

void PopupViewController::showFromViewController(ViewController* controller, bool animated, QObject* sender,
                                                 Completion completion) {
    if (!controller) return;
    QRect start;
    const auto* senderView = qobject_cast<QWidget*>(sender);
    if (senderView && senderView->parentWidget()) {
        // The sender may sit anywhere in the widget tree, so its corner goes through global
        // coordinates into the controller's own.
        start = QRect(controller->mapFromGlobal(senderView->mapToGlobal(QPoint(0, 0))), senderView->size());
    } else {
        const QRect frame = controller->geometry();
        start = QRect(frame.x() + frame.width() / 2, frame.y() + frame.height() / 2, 0, 0);
    }
    modalTransitioningDelegate_.startingRect = start;
    modalTransitioningDelegate_.targetSize = QSize(0, 0);
    controller->setDefinesPresentationContext(true);
    controller->present(this, animated, std::move(completion));
}

void PopupViewController::showFromWindowAnimated(bool animated, Completion completion) {
    if (Window* key = Macros::keyWindow()) showFromView(key, animated, std::move(completion));
}

void PopupViewController::showFromView(QWidget* view, bool animated, Completion completion) {
    if (!view) return;
    // Left running, its callback would call removeFromHost and take the popup off the new host.
    if (collapse_) collapse_->finish();  // a dismissal under way ends before the popup comes back
    if (entrance_) entrance_->finish();
    loadViewIfNeeded();
    // A dimming view of an earlier showing goes, or it would cover the host for good.
    if (dimmingView_) {
        dimmingView_->hide();
        dimmingView_->deleteLater();
    }
    auto* dimming = new QWidget(view);
    dimming->setObjectName(QStringLiteral("dimmingView"));
    dimming->setAutoFillBackground(true);
    QPalette palette = dimming->palette();
    palette.setColor(QPalette::Window, dimmingColor());
    dimming->setPalette(palette);
    dimming->setGeometry(view->rect());
    ViewQuadrilateral::makeFullSizeInView(dimming, view);
    dimming->show();
    // Above everything the host already shows; the popup's own raise below then puts the card
    // above the dimming.
    dimming->raise();
    setDimmingView(dimming);

    if (parentWidget() != view) {
        // The parent is remembered only when coming from outside a host. On a move from one host
        // to another, the first host must not be taken for the parent to go back to.
        if (!host_) restingParent_ = parentWidget();
        if (host_) host_->removeEventFilter(this);
        // Qt hides a widget when its parent changes, so show() below is needed even for a popup
        // that was visible.
        setParent(view);
    }
    host_ = view;
    // Through this filter the popup hears the host's resizes and the Escape key.
    view->installEventFilter(this);
    styleDidChange();
    // Before the card takes its size: a popup may work its size out when about to appear.
    beginAppearanceTransition(true, animated);
    // A popup made while no window was shown has no size yet.
    if (preferredContentSize().isEmpty()) calculatePreferredContentSize();
    // Needed on every showing, since an earlier collapse shrank the card to nothing.
    resize(preferredContentSize());
    // Just outside the right edge and already centred vertically, so the slide is purely sideways.
    // In a host 800 wide a card 300 wide goes from x = 800 to x = 250.
    move(view->width(), (view->height() - height()) / 2);
    show();
    raise();

    const QPoint centre((view->width() - width()) / 2, (view->height() - height()) / 2);
    AnimationOptions options;
    options.duration = entranceDuration;
    options.curve = AnimationCurve::EaseOut;
    entrance_ = Animator::animate(options, {{this, "pos", centre}},
                                  [self = QPointer<PopupViewController>(this), completion = std::move(completion)] {
                                      // The popup may be deleted during the slide, so it is held
                                      // weakly. The completion does not depend on it and comes
                                      // after did-appear.
                                      if (self) self->endAppearanceTransition();
                                      if (completion) completion();
                                  });
}

void PopupViewController::dismiss() {
    if (ViewController* presenting = presentingViewController()) presenting->dismiss(true);
    else dismissViewAnimated(true);
}

void PopupViewController::dismissViewAnimated(bool animated, Completion completion) {
    // Popped out, the popup can only leave with its presentation.
    if (ViewController* presenting = presentingViewController()) {
        presenting->dismiss(animated, std::move(completion));
        return;
    }
    // Comes before the appearance calls, and only on this path: a presented popup has already
    // returned above and keeps its content.
    willDisappear();
    if (entrance_) entrance_->finish();  // its did-appear comes before the disappearance
    if (collapse_) collapse_->finish();
    beginAppearanceTransition(false, animated);
    QList<PropertyTarget> targets;
    // Without a parent there is no centre to shrink towards, so the target list stays empty.
    if (const QWidget* parent = parentWidget()) {
        const QPoint centre = parent->rect().center();
        targets.append({this, "geometry", QRect(centre, QSize(0, 0))});
    }
    AnimationOptions options;
    options.duration = collapseDuration;
    options.curve = AnimationCurve::EaseOut;
    collapse_ = Animator::animate(options, targets,
                                  [self = QPointer<PopupViewController>(this), completion = std::move(completion)] {
                                      // Queued before the check of self, so it is posted even when
                                      // the popup is gone. Being queued, it runs after the removal
                                      // and the did-disappear below.
                                      if (completion) MainQueue::shared().post(completion);
                                      if (!self) return;
                                      // Removal comes first, so that viewDidDisappear finds the
                                      // popup already off its host and may show it again.
                                      self->removeFromHost();
                                      self->endAppearanceTransition();
                                  });
}

// Undoes what showFromView set up. The dimming goes even when no host is held; the rest needs one,
// so a second call does no harm.
void PopupViewController::removeFromHost() {
    if (dimmingView_) {
        dimmingView_->hide();
        dimmingView_->deleteLater();
    }
    if (!host_) return;
    host_->removeEventFilter(this);
    hide();
    // A popup that was given another parent meanwhile stays there. If the resting parent has been
    // deleted, the weak pointer is null and the popup ends without a parent.
    if (parentWidget() == host_) setParent(restingParent_);
    host_ = nullptr;
}

void PopupViewController::centreInParent() {
    if (const QWidget* parent = parentWidget())
        move((parent->width() - width()) / 2, (parent->height() - height()) / 2);
}

bool PopupViewController::escapePressed() {
    // False tells the caller the key was not used, so the event goes on.
    if (!dismissesOnEscape_) return false;
    dismiss();
    return true;
}

// Over a host, an Escape that no widget of the host took reaches the popup laid last.
bool PopupViewController::eventFilter(QObject* watched, QEvent* event) {
    // While a slide or collapse is running, centring would pull against the animated position.
    const bool settled = (!entrance_ || entrance_->isFinished()) && (!collapse_ || collapse_->isFinished());
    if (watched == host_ && event->type() == QEvent::Resize && settled) centreInParent();
    // For a presented popup the key is left alone here, and Escape with a modifier does not count.
    if (watched == host_ && event->type() == QEvent::KeyPress && isVisible() && !presentingViewController()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && escapePressed()) return true;
    }
    return ModalViewController::eventFilter(watched, event);
}

InterfaceStyle PopupViewController::interfaceStyle() const { return ViewTraits::of(this).userInterfaceStyle; }

void PopupViewController::traitCollectionDidChange(const TraitCollection&) {
    styleDidChange();
    update();
}

bool PopupViewController::event(QEvent* event) {
    // Trait changes arrive here as well as in traitCollectionDidChange, so a styleDidChange
    // override has to bear running more than once. The event still goes on to the base class.
    if (ViewTraits::isTraitChange(event)) {
        styleDidChange();
        update();
    }
    return ModalViewController::event(event);
}

// The card is painted here rather than through a layer effect: the container popup holds whole
// screens, which an effect would draw from a picture.
void PopupViewController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // Filling only the rounded path leaves the corners unpainted, and what lies behind the card
    // shows there.
    card.addRoundedRect(QRectF(rect()), cornerRadius, cornerRadius);
    const std::optional<TrovColor> colour = TrovColor::cardViewBackgroundColor();
    painter.fillPath(card, colour ? QColor(*colour) : palette().color(QPalette::Window));
}

}  // namespace kuldar
