/*
 * Runs a coach mark from creation to removal: it is built from the layout, becomes a child of the
 * package view when shown, fades, tells its owner and is taken out again. As it covers the package
 * view, presses come here first; hitTest picks the receiver, and the moves and release that follow
 * go to that same widget. A target click, Escape, the close button and the package's callback meet
 * in dismissShowcaseView, where dismissing_ lets one request through. Handlers and forwarded
 * clicks may delete the coach mark midway, hence the QPointer checks after them.
 */
#include "app/ui/popups/coachmark/ShowcaseOverlayView.h"

#include "app/platform/Animator.h"
#include "app/platform/CoachMarkGlowHighlighter.h"
#include "app/platform/CoachMarkView.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/coachmark/ClickHandOver.h"
#include "app/ui/popups/coachmark/KDRStaticGlowHighlighterOval.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayLayout.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>

namespace kuldar {

ShowcaseOverlayView* ShowcaseOverlayView::showcaseOverlayWithTitle(const QString& title, const QString& body,
                                                                   QWidget* targetView, unsigned highlightType, double margin,
                                                                   DismissHandler dismissHandler,
                                                                   ShowcaseOverlayViewDelegate* delegate) {
    ShowcaseOverlayView* overlay = nullptr;
    if (const std::optional<Nib> nib = Nib::nibWithNibName(nibName)) {
        const QList<QObject*> objects = nib->instantiateWithOwner(nullptr);
        overlay = objects.isEmpty() ? nullptr : qobject_cast<ShowcaseOverlayView*>(objects.first());
    }
    if (!overlay) {
        qWarning("The layout \"%s\" is missing: the coach mark shows no texts", qPrintable(nibName));
        // Without outlets there are no labels, text box or close button, but the target click,
        // Escape and the dismissal still work, so the caller gets a coach mark rather than null.
        overlay = new ShowcaseOverlayView;
    }
    overlay->setupWithTitle(title, body, targetView, highlightType, margin, std::move(dismissHandler), delegate);
    return overlay;
}

ShowcaseOverlayView* ShowcaseOverlayView::showcaseOverlayWithTitle(const QString& title, const QString& body,
                                                                   QWidget* targetView, double margin,
                                                                   DismissHandler dismissHandler,
                                                                   ShowcaseOverlayViewDelegate* delegate) {
    return showcaseOverlayWithTitle(title, body, targetView, defaultHighlightType, margin, std::move(dismissHandler), delegate);
}

ShowcaseOverlayView::ShowcaseOverlayView(QWidget* parent) : QWidget(parent) {}

// A package view that does not hold this coach mark goes with it (one never shown, or one still
// up when the coach mark is deleted); one that does is deleting it right now.
ShowcaseOverlayView::~ShowcaseOverlayView() { dropShowcaseView(); }

void ShowcaseOverlayView::dropShowcaseView() {
    CoachMarkView* package = showcaseView_;
    showcaseView_ = nullptr;
    if (package && !package->isAncestorOf(this)) delete package;
}

// Every click reaches this view, and hit testing below decides who takes it, so the views of the
// layout let the pointer through.
void ShowcaseOverlayView::setOutlets(QLabel* titleLabel, QLabel* bodyLabel, Button* closeButton, QWidget* textBox) {
    titleLabel_ = titleLabel;
    bodyLabel_ = bodyLabel;
    closeButton_ = closeButton;
    textBox_ = textBox;
    for (QWidget* view : {static_cast<QWidget*>(titleLabel), static_cast<QWidget*>(bodyLabel),
                          static_cast<QWidget*>(closeButton), textBox})
        if (view) view->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (closeButton_) connect(closeButton_, &Button::clicked, this, &ShowcaseOverlayView::onClose);
    // Texts set before the outlets arrive are kept in title_ and body_ and filled in here, so
    // either order works.
    if (titleLabel_) titleLabel_->setText(title_);
    if (bodyLabel_) bodyLabel_->setText(body_);
}

void ShowcaseOverlayView::setTitle(const QString& title) {
    title_ = title;
    if (titleLabel_) titleLabel_->setText(title);
    layoutSubviews();
}

void ShowcaseOverlayView::setBody(const QString& body) {
    body_ = body;
    if (bodyLabel_) bodyLabel_->setText(body);
    layoutSubviews();
}

void ShowcaseOverlayView::setupWithTitle(const QString& title, const QString& body, QWidget* targetView,
                                         unsigned highlightType, double margin, DismissHandler dismissHandler,
                                         ShowcaseOverlayViewDelegate* delegate) {
    setTitle(title);
    setBody(body);
    targetView_ = targetView;
    dismissHandler_ = std::move(dismissHandler);
    delegate_.set(delegate);
    // No delegate means no close button. The answer decides visibility here only; onClose asks
    // again at the click.
    if (closeButton_) closeButton_->setHidden(!(delegate && delegate->shouldShowCloseButton(this)));

    dropShowcaseView();
    showcaseView_ = new CoachMarkView({}, {}, std::nullopt, [self = QPointer<ShowcaseOverlayView>(this)] {
        if (self) self->dismissShowcaseView();
    });
    QColor highlightColor(Qt::white);
    highlightColor.setAlphaF(0.2f);
    if (highlightType == ovalHighlightType) {
        auto oval = std::make_shared<KDRStaticGlowHighlighterOval>();
        oval->setHighlightColor(highlightColor);
        showcaseView_->setHighlighter(oval);
    } else {
        auto glow = std::make_shared<CoachMarkGlowHighlighter>();
        glow->setHighlightType(static_cast<int>(highlightType));
        glow->setHighlightColor(highlightColor);
        showcaseView_->setHighlighter(glow);
    }
    showcaseView_->setupForView(targetView, QPointF(0, 0), margin);
    connect(showcaseView_, &CoachMarkView::regionChanged, this, &ShowcaseOverlayView::layoutSubviews);
}

void ShowcaseOverlayView::showAnimated(bool) {
    // dismissing_ is never set back, so a coach mark that has begun to go cannot be shown again.
    if (!showcaseView_ || dismissing_) return;
    if (parentWidget() != showcaseView_) {
        // The former parent is noted only while the package view is not yet the parent. Noting it
        // on a second showing would make removeAfterDismissal put the coach mark back into a view
        // that deletes itself.
        restingParent_ = parentWidget();
        setParent(showcaseView_);
        ViewQuadrilateral::makeFullSizeInView(this, showcaseView_);
    }
    setGeometry(showcaseView_->rect());
    ViewQuadrilateral::setAlpha(this, 1);
    show();
    showcaseView_->present();
    qApp->removeEventFilter(this);
    // The filter sits on the application because a key goes to whichever widget has the focus, not
    // necessarily to this one.
    qApp->installEventFilter(this);
}

bool ShowcaseOverlayView::eventFilter(QObject* watched, QEvent* event) {
    // An application filter sees the events of all objects, windows included, so this test comes
    // first and makes the casts below valid.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || dismissing_ || !isVisible() ||
        static_cast<QWidget*>(watched)->window() != window())
        return QWidget::eventFilter(watched, event);
    qApp->removeEventFilter(this);
    dismissShowcaseView();
    return true;
}

QWidget* ShowcaseOverlayView::hitTest(const QPoint& point) {
    const QPoint global = mapToGlobal(point);
    // The target is tested before the close button, so it wins where the two overlap. Global
    // coordinates serve because the target need not be a child of this view.
    if (targetView_ && targetView_->rect().contains(targetView_->mapFromGlobal(global))) {
        dismissShowcaseView();
        return targetView_;
    }
    if (closeButton_ && closeButton_->rect().contains(closeButton_->mapFromGlobal(global))) return closeButton_;
    return showcaseView_;
}

void ShowcaseOverlayView::onClose() {
    ShowcaseOverlayViewDelegate* delegate = delegate_.get();
    if (delegate && delegate->shouldShowCloseButton(this)) dismissShowcaseView();
}

// Hit testing may run more than once for one click, and the package calls back when told to go:
// a second request must not run the handler and the delegate again.
void ShowcaseOverlayView::dismissShowcaseView() {
    if (dismissing_) return;
    dismissing_ = true;
    qApp->removeEventFilter(this);
    AnimationOptions options;
    options.duration = fadeDuration;
    const QPointer<ShowcaseOverlayView> self(this);
    // Opacity runs opposite to progress: at progress 0.25 it is 0.75, and at the end 0. The
    // removal waits for the completion callback.
    fade_ = Animator::animate(
        options, [self](double progress) { if (self) ViewQuadrilateral::setAlpha(self, 1 - progress); },
        [self] { if (self) self->finishDismissal(); });
}

// The order is package, handler, delegate, removal. The owner's code runs before the coach mark is
// moved out of the package view, and each of the first three steps may delete it, so the weak
// pointer is checked before a member is touched again.
void ShowcaseOverlayView::finishDismissal() {
    const QPointer<ShowcaseOverlayView> self(this);
    if (showcaseView_) showcaseView_->dismiss();
    if (!self) return;
    if (dismissHandler_) dismissHandler_();
    if (!self) return;
    if (ShowcaseOverlayViewDelegate* delegate = delegate_.get()) delegate->closeOverlay(this);
    if (!self) return;
    removeAfterDismissal();
}

// The package view deletes itself once it has faded out; a coach mark nobody holds goes too.
void ShowcaseOverlayView::removeAfterDismissal() {
    // The package view lives on for its own fade, and its region changes must no longer move the
    // texts.
    if (showcaseView_) disconnect(showcaseView_, nullptr, this, nullptr);
    removed_ = true;
    // Leaving the package view before it deletes itself keeps Qt from deleting the coach mark with
    // it as a child.
    setParent(restingParent_);
    hide();
    showcaseView_ = nullptr;
    // A press being handed to the target right now is handed over once it has been given.
    if (clicking_ && !clickReceiver_) return;
    handOverClick();
}

// A hidden view gets no more of the click whose press it took, so what is left of a click that
// the target has begun goes straight to the target.
void ShowcaseOverlayView::handOverClick() {
    if (clickReceiver_) ClickHandOver::give(clickReceiver_);
    clickReceiver_ = nullptr;
    clicking_ = false;
    // deleteLater rather than delete, since this can run inside the coach mark's own press
    // handler. A resting parent that has been destroyed meanwhile counts as none.
    if (!restingParent_) deleteLater();
}

void ShowcaseOverlayView::mousePressEvent(QMouseEvent* event) { press(event); }

// Qt sends a double-click event in place of the second press of a fast pair, so it has to be
// treated as a press.
void ShowcaseOverlayView::mouseDoubleClickEvent(QMouseEvent* event) { press(event); }

void ShowcaseOverlayView::press(QMouseEvent* event) {
    event->accept();
    // Set before hitTest, which may start and even finish the dismissal: clicking_ without a
    // receiver tells removeAfterDismissal to leave the hand-over to the end of this method.
    clicking_ = true;
    const QPointer<ShowcaseOverlayView> self(this);
    QWidget* hit = hitTest(event->position().toPoint());
    if (!self) return;
    // The control under the pointer inside the target, as if the click had gone there.
    if (hit && hit == targetView_) {
        if (QWidget* inner = hit->childAt(hit->mapFromGlobal(event->globalPosition().toPoint()))) hit = inner;
    }
    clickReceiver_ = hit;
    if (hit) forward(*event, hit);
    // Still clicking after the removal means the dismissal ended before a receiver was known; one
    // that ends during the forwarding has already handed over and cleared clicking_.
    if (self && removed_ && clicking_) handOverClick();
}

void ShowcaseOverlayView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (clickReceiver_) forward(*event, clickReceiver_);
}

// The click ends before its last event goes on, so that a receiver taking the coach mark away
// leaves nothing to hand over.
void ShowcaseOverlayView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    const QPointer<QWidget> receiver = clickReceiver_;
    // With two buttons held, letting go of one leaves the other in buttons(), so the receiver
    // stays until the last is released.
    if (event->buttons() == Qt::NoButton) {
        clickReceiver_ = nullptr;
        clicking_ = false;
    }
    if (receiver) forward(*event, receiver);
}

void ShowcaseOverlayView::forward(const QMouseEvent& event, QWidget* receiver) {
    const QPointF global = event.globalPosition();
    // Only the global position holds for both widgets. With the receiver's corner at global (100,
    // 40), a click at global (130, 50) arrives as (30, 10).
    QMouseEvent copy(event.type(), receiver->mapFromGlobal(global), receiver->window()->mapFromGlobal(global), global,
                     event.button(), event.buttons(), event.modifiers(), event.pointingDevice());
    // Sending directly gets past the mouse-transparent attribute, which only affects how Qt picks
    // the widget under the pointer, so the close button still receives its click.
    QCoreApplication::sendEvent(receiver, &copy);
}

void ShowcaseOverlayView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void ShowcaseOverlayView::layoutSubviews() {
    const QRect bounds = rect();
    if (closeButton_) closeButton_->setGeometry(ShowcaseOverlayLayout::closeButtonFrame(bounds));
    if (!textBox_) return;
    const int width = ShowcaseOverlayLayout::textWidth(bounds);
    // Wrapped text grows taller as the box gets narrower, so the height is asked for at the width
    // already chosen; a box without that relation uses its size hint.
    const int height = textBox_->hasHeightForWidth() ? textBox_->heightForWidth(width) : textBox_->sizeHint().height();
    const QRectF region = showcaseView_ ? showcaseView_->region() : QRectF();
    textBox_->setGeometry(ShowcaseOverlayLayout::textFrame(bounds, region, QSize(width, height)));
}

}  // namespace kuldar
