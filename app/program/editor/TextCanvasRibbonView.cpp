/*
 * Turns mouse events on a strip of keys into calls on the gesture object, and that object's
 * reports back into widget changes. Presses, moves and releases go in through the mouse handlers;
 * key states, picks and the opening or collapse of the extra row come back through the observer
 * installed by the constructor. Both sides name a key by row and index, so the widget lists must
 * keep the order of the gesture object's entries.
 */
#include "app/program/editor/TextCanvasRibbonView.h"

#include "app/platform/Animator.h"
#include "app/platform/Window.h"
#include "app/program/editor/TextCanvasRibbonInputView.h"
#include "app/program/editor/TextCanvasRibbonViewDelegate.h"

#include <QMouseEvent>

namespace kuldar {

namespace {

constexpr int barHeight = int(TextCanvasRibbonGestures::barHeight);

}  // namespace

TextCanvasRibbonView* TextCanvasRibbonView::canvasRibbonViewWithModels(const QList<TextCanvasRibbonModel>& models,
                                                                       TextCanvasRibbonViewDelegate* delegate) {
    auto* bar = new TextCanvasRibbonView;
    const Window* window = Window::keyWindow();
    // Without a key window the bar starts 0 wide and gets its real width at a later layout pass. A
    // widget not yet shown receives its resize event only before it is shown, so the entries set
    // next still arrive before the keys are built.
    bar->resize(window ? window->width() : 0, barHeight);
    bar->setCharacterModels(models);
    bar->setDelegate(delegate);
    return bar;
}

TextCanvasRibbonView::TextCanvasRibbonView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(barHeight);
    setupGestureRecognizers();
}

TextCanvasRibbonView::~TextCanvasRibbonView() {
    // A row standing in the parent is not ours to the parent's eyes: take it along.
    for (const QPointer<QWidget>& row : std::as_const(closingRows_)) delete row.data();
    // A row hosted by the bar itself is its child, and QWidget deletes it with the bar.
    if (extraRow_ && extraRow_->parent() != this) delete extraRow_.data();
}

void TextCanvasRibbonView::setupGestureRecognizers() {
    TextCanvasRibbonGestures::Observer observer;
    observer.keyStateChanged = [this](TextCanvasRibbonGestures::KeyRef key, unsigned state) {
        if (TextCanvasRibbonInputView* view = keyView(key)) view->setState(state);
    };
    observer.extraRowOpened = [this] { showExtraRow(); };
    observer.extraRowCollapsed = [this] { slideExtraRowAway(); };
    observer.picked = [this](const TextCanvasRibbonModel& entry) {
        if (delegate_) delegate_->keyboardRibbonDidSelectItem(entry);
    };
    gestures_.setObserver(std::move(observer));
}

void TextCanvasRibbonView::setCharacterModels(const QList<TextCanvasRibbonModel>& models) {
    // Once the keys exist, new entries are ignored: the gesture object would otherwise count keys
    // that have no widget at the same index.
    if (built_) return;
    gestures_.setCharacterModels(models);
}

TextCanvasRibbonInputView* TextCanvasRibbonView::keyView(TextCanvasRibbonGestures::KeyRef key) const {
    const QList<TextCanvasRibbonInputView*>& row =
        key.row == TextCanvasRibbonGestures::Row::Base ? inputViews_ : extraRowKeys_;
    // An index outside the list gives null, as for an extra-row key after slideExtraRowAway() has
    // emptied the list, so callers test the result.
    return row.value(key.index);
}

TextCanvasRibbonInputView* TextCanvasRibbonView::selectedView() const {
    const auto selected = gestures_.selectedView();
    return selected ? keyView(*selected) : nullptr;
}

TextCanvasRibbonInputView* TextCanvasRibbonView::longPressedView() const {
    const auto held = gestures_.longPressedView();
    // Only an index is kept for the held key, because it is looked up in the base row alone.
    return held ? inputViews_.value(*held) : nullptr;
}

QSize TextCanvasRibbonView::sizeHint() const { return {QWidget::sizeHint().width(), barHeight}; }

void TextCanvasRibbonView::layoutSubviews() {
    // The width goes in first, because the key frames read below are laid out for it.
    gestures_.setBarWidth(width());
    if (!built_) {
        built_ = true;
        for (const TextCanvasRibbonModel& model : gestures_.characterModels()) {
            TextCanvasRibbonInputView* key = TextCanvasRibbonInputView::inputViewForBaseRowWithModel(
                model, TextCanvasRibbonInputView::Top | TextCanvasRibbonInputView::Right);
            key->setParent(this);
            // Giving a widget a parent leaves it hidden, and a child added to a bar already on
            // screen stays so until shown explicitly.
            key->show();
            inputViews_.append(key);
        }
    }
    for (int index = 0; index < inputViews_.size(); ++index) inputViews_[index]->setGeometry(gestures_.baseKeyFrame(index).toRect());
}

void TextCanvasRibbonView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutSubviews();
}

void TextCanvasRibbonView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layoutSubviews();
}

void TextCanvasRibbonView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A bar hidden in mid-press may never see the release. Clearing the flag also makes the
    // handlers drop a move or release that still arrives for that press.
    if (fingerDown_) {
        fingerDown_ = false;
        gestures_.cancelTouches();
    }
}

void TextCanvasRibbonView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    fingerDown_ = true;
    gestures_.press(event->position());
}

void TextCanvasRibbonView::mouseMoveEvent(QMouseEvent* event) {
    if (fingerDown_) gestures_.move(event->position());
}

void TextCanvasRibbonView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !fingerDown_) return;
    fingerDown_ = false;
    gestures_.release(event->position());
}

void TextCanvasRibbonView::showExtraRow() {
    // Runs only as the answer to extraRowOpened, when there is an extra row to dereference.
    const TextCanvasRibbonGestures::ExtraRow& row = *gestures_.extraRow();
    QWidget* host = parentWidget() ? parentWidget() : this;
    // Row frames are in the bar's coordinates, so the bar's position is added when the parent is
    // the host. With the bar at (0, 600) and a row frame at (40, -54), the container starts at
    // (40, 600) and springs to (40, 546).
    const QPoint barOrigin = host == this ? QPoint() : pos();
    auto* container = new QWidget(host);
    // The row only draws. Neither it nor its keys receive mouse events, and the bar goes on
    // following the drag.
    container->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (int index = 0; index < row.entries.size(); ++index) {
        TextCanvasRibbonInputView* key = TextCanvasRibbonInputView::inputViewForExtraRowWithModel(row.entries[index], row.edges(index));
        key->setParent(container);
        key->setGeometry(row.keyFrame(index).toRect());
        key->layoutSubviews();
        extraRowKeys_.append(key);
    }
    // It starts behind the bar and springs up to stand directly above it.
    container->setGeometry(QRect(barOrigin + QPoint(int(row.frame.x()), 0), QSize(int(row.frame.width()), barHeight)));
    // stackUnder() works between siblings only, so a row inside the bar is lowered beneath the
    // base keys instead.
    if (host == this)
        container->lower();
    else
        container->stackUnder(this);
    container->show();
    extraRow_ = container;
    AnimationOptions spring;
    spring.duration = 0.1;
    spring.curve = AnimationCurve::Spring;
    spring.springDamping = 1.0;
    spring.springVelocity = 1.0;
    Animator::animate(spring, {{container, "pos", barOrigin + row.frame.topLeft().toPoint()}});
}

void TextCanvasRibbonView::slideExtraRowAway() {
    // The keys leave the list before their widgets go, so a state reported during the slide cannot
    // reach a closing row. Emptying extraRow_ likewise lets a new row open meanwhile.
    extraRowKeys_.clear();
    QPointer<QWidget> row = std::exchange(extraRow_, nullptr);
    if (!row) return;
    // Rows already deleted are dropped so that the list stays short; the rest may still be sliding
    // and are what the destructor has to remove.
    closingRows_.removeIf([](const QPointer<QWidget>& gone) { return gone.isNull(); });
    closingRows_.append(row);
    AnimationOptions slide;
    slide.duration = 0.2;
    const QPoint behindBar(row->x(), row->parentWidget() == this ? 0 : y());
    // The callback holds a guarded pointer because the bar's destructor may delete the row before
    // the slide ends.
    Animator::animate(slide, {{row.data(), "pos", behindBar}}, [row] {
        if (row) row->deleteLater();
    });
}

}  // namespace kuldar
