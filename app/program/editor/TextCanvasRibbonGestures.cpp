/*
 * Follows one finger over a row of keys and reports the entry it picks. Three recognizers watch
 * the same touch: touch-down presses a base key, a long press opens the held key's extra row
 * above, and the pan moves the selection along that row. They share selectedView_,
 * longPressedView_ and extraRow_, and setState passes key changes to the observer. The end of a
 * tap or a pan picks the selected entry and then collapses everything, so a second end finds
 * nothing selected.
 */
#include "app/program/editor/TextCanvasRibbonGestures.h"

#include "app/drive/screens/CancelGesture.h"
#include "app/program/editor/TextCanvasRibbonInputView.h"

#include <cmath>

namespace kuldar {

namespace {

// A frame holds the points of its left and top edges but not of its right and bottom ones, so
// a point on the line between two keys belongs to one key only.
bool frameContains(const QRectF& frame, QPointF point) {
    return point.x() >= frame.left() && point.x() < frame.right() && point.y() >= frame.top() && point.y() < frame.bottom();
}

constexpr unsigned topAndRight = TextCanvasRibbonInputView::Top | TextCanvasRibbonInputView::Right;
constexpr unsigned topLeftAndRight = topAndRight | TextCanvasRibbonInputView::Left;

}  // namespace

unsigned TextCanvasRibbonGestures::ExtraRow::edges(int index) const { return index == 0 ? firstKeyEdges : topAndRight; }

// Counted from the row's own left edge, so a position in the bar has to lose the row's x before it
// is compared.
QRectF TextCanvasRibbonGestures::ExtraRow::keyFrame(int index) const { return {index * keyWidth, 0, keyWidth, barHeight}; }

TextCanvasRibbonGestures::TextCanvasRibbonGestures(QList<TextCanvasRibbonModel> characterModels) {
    setCharacterModels(std::move(characterModels));
    touchDownRecognizer_.setAction([this](GestureRecognizer& recognizer) { handleTap(recognizer); });
    longPressRecognizer_.setAction([this](GestureRecognizer& recognizer) { handleLongPress(recognizer); });
    longPressRecognizer_.setMinimumPressDuration(holdDuration);
    panGestureRecognizer_.setAction([this](GestureRecognizer& recognizer) { handlePan(recognizer); });
    recognizers_.add(touchDownRecognizer_);
    recognizers_.add(longPressRecognizer_);
    recognizers_.add(panGestureRecognizer_);
    // Lets the press go on while the long press and the pan begin on the same touch.
    recognizers_.setSimultaneityRule([this](const GestureRecognizer& a, const GestureRecognizer& b) {
        return shouldRecognizeSimultaneously(a, b);
    });
}

void TextCanvasRibbonGestures::setCharacterModels(QList<TextCanvasRibbonModel> models) {
    characterModels_ = std::move(models);
    // The states have to match the models one for one. The selection and the extra row hold
    // indices into the old list, so they go with it; the observer is not called.
    baseStates_ = QList<unsigned>(characterModels_.size(), TextCanvasRibbonInputView::Normal);
    selectedView_.reset();
    longPressedView_.reset();
    extraRow_.reset();
}

QRectF TextCanvasRibbonGestures::baseKeyFrame(int index) const {
    const auto count = double(characterModels_.size());
    // Both edges are rounded, not the width, so neighbours meet without a gap: three keys in a
    // width of 100 have edges at 0, 33, 67 and 100. There has to be at least one key, or this
    // divides by zero.
    const double left = std::round(index * barWidth_ / count);
    const double right = std::round((index + 1) * barWidth_ / count);
    return {left, 0, right - left, barHeight};
}

unsigned TextCanvasRibbonGestures::state(KeyRef key) const {
    if (key.row == Row::Base) return baseStates_.value(key.index);
    return extraRow_ ? extraRow_->states.value(key.index) : 0;
}

// The pointer leads into the list itself, so it holds only until the models are replaced or the
// extra row is dropped.
const TextCanvasRibbonModel* TextCanvasRibbonGestures::entry(KeyRef key) const {
    const QList<TextCanvasRibbonModel>* entries = key.row == Row::Base ? &characterModels_ : extraRow_ ? &extraRow_->entries : nullptr;
    if (!entries || key.index < 0 || key.index >= entries->size()) return nullptr;
    return &(*entries)[key.index];
}

void TextCanvasRibbonGestures::setState(KeyRef key, unsigned state) {
    QList<unsigned>* states = key.row == Row::Base ? &baseStates_ : extraRow_ ? &extraRow_->states : nullptr;
    // An index outside its row, or an extra key with no row open, is ignored without telling the
    // observer.
    if (!states || key.index < 0 || key.index >= states->size()) return;
    (*states)[key.index] = state;
    if (observer_.keyStateChanged) observer_.keyStateChanged(key, state);
}

void TextCanvasRibbonGestures::cancelTouches() {
    recognizers_.touchesCancelled();
    collapseExtraOptions();
}

bool TextCanvasRibbonGestures::isOwnRecognizer(const GestureRecognizer& recognizer) const {
    return &recognizer == &touchDownRecognizer_ || &recognizer == &longPressRecognizer_ || &recognizer == &panGestureRecognizer_;
}

bool TextCanvasRibbonGestures::shouldRecognizeSimultaneously(const GestureRecognizer& a, const GestureRecognizer& b) const {
    return isOwnRecognizer(a) && isOwnRecognizer(b);
}

void TextCanvasRibbonGestures::handleTap(GestureRecognizer& recognizer) {
    const QPointF location = recognizer.location();
    switch (recognizer.state()) {
    case GestureState::Began:
        // The keyboard's input click has no desktop counterpart: the press is silent.
        for (int index = 0; index < characterModels_.size(); ++index) {
            if (!frameContains(baseKeyFrame(index), location)) continue;
            setSelectedView(KeyRef{Row::Base, index});
            updateSelectedViewState(TextCanvasRibbonInputView::Pressed);
        }
        break;
    case GestureState::Changed:
        // Leaving the pressed key gives up the tap, so sliding along the base row does not press
        // the next key. A selection in the extra row is left to the pan.
        if (selectedView_ && selectedView_->row == Row::Base && !frameContains(baseKeyFrame(selectedView_->index), location)) {
            cancel(touchDownRecognizer_);
            setSelectedView(std::nullopt);
        }
        break;
    case GestureState::Ended:
        // With nothing selected this picks nothing but still collapses.
        selectItem(selectedView_ ? entry(*selectedView_) : nullptr);
        break;
    default:
        break;
    }
}

void TextCanvasRibbonGestures::handleLongPress(GestureRecognizer& recognizer) {
    if (recognizer.state() != GestureState::Began) return;
    // Only a key of the base row opens a group; an extra row has none of its own.
    if (!selectedView_ || selectedView_->row != Row::Base) return;
    const TextCanvasRibbonModel* held = entry(*selectedView_);
    if (!held || !held->extraOptions) return;
    // Set before the row is built, because buildExtraOptionsRow returns at once without it.
    longPressedView_ = selectedView_->index;
    setState(*selectedView_, TextCanvasRibbonInputView::Selected);
    buildExtraOptionsRow();
}

bool TextCanvasRibbonGestures::touchShouldBeDropped(const GestureRecognizer& recognizer) const {
    // The base row spans 0 to barHeight, so the finger may stray one more bar height below it
    // before the touch is dropped.
    return recognizer.location().y() > 2 * barHeight;
}

void TextCanvasRibbonGestures::handlePan(GestureRecognizer& recognizer) {
    const GestureState phase = recognizer.state();
    if (phase == GestureState::Ended) {
        selectItem(selectedView_ ? entry(*selectedView_) : nullptr);
        return;
    }
    if (phase != GestureState::Began && phase != GestureState::Changed) return;
    const QPointF location = recognizer.location();
    // The collapse empties longPressedView_, so after it the held-key steps are passed over and
    // the check against barHeight below returns.
    if (touchShouldBeDropped(recognizer)) collapseExtraOptions();
    // Back over the held key, the key itself is the choice again, and lifting the finger picks it
    // instead of an extra option.
    if (longPressedView_ && frameContains(baseKeyFrame(*longPressedView_), location)) {
        setSelectedView(KeyRef{Row::Base, *longPressedView_});
        updateSelectedViewState(TextCanvasRibbonInputView::Selected);
        return;
    }
    // Pressed rather than normal: the held key stays marked while its row is open and the finger
    // is elsewhere.
    if (longPressedView_) setState(KeyRef{Row::Base, *longPressedView_}, TextCanvasRibbonInputView::Pressed);
    // Just below the base row nothing is selected, but the extra row stays open, so the finger can
    // still return.
    if (location.y() > barHeight) {
        setSelectedView(std::nullopt);
        return;
    }
    if (!extraRow_) return;
    // Only the horizontal position decides which extra key the finger is over.
    const QPointF inRow(location.x() - extraRow_->frame.x(), 0);
    for (int index = 0; index < extraRow_->entries.size(); ++index) {
        if (!frameContains(extraRow_->keyFrame(index), inRow)) continue;
        setSelectedView(KeyRef{Row::Extra, index});
        updateSelectedViewState(TextCanvasRibbonInputView::Selected);
    }
}

void TextCanvasRibbonGestures::setSelectedView(std::optional<KeyRef> key) {
    const bool selectedIsHeld = selectedView_ && selectedView_->row == Row::Base && longPressedView_ &&
                                selectedView_->index == *longPressedView_;
    // The held key is spared here, since the pan and the collapse set its state themselves;
    // resetting it would unmark it as soon as the finger moved to its row.
    if (selectedView_ && !selectedIsHeld) setState(*selectedView_, TextCanvasRibbonInputView::Normal);
    selectedView_ = key;
}

void TextCanvasRibbonGestures::updateSelectedViewState(unsigned state) {
    if (selectedView_) setState(*selectedView_, state);
}

void TextCanvasRibbonGestures::buildExtraOptionsRow() {
    if (!longPressedView_) return;
    const QRectF held = baseKeyFrame(*longPressedView_);
    // Decided by the key's left edge. In a bar 400 wide with ten keys, the key at 200 still opens
    // its row from the left end; the one at 240 opens it against the right end, so three options
    // start at 280.
    const bool leftHalf = held.x() <= barWidth_ / 2;
    ExtraRow row;
    row.heldKey = *longPressedView_;
    row.entries = characterModels_[*longPressedView_].extraOptions.value_or(QList<TextCanvasRibbonModel>());
    row.states = QList<unsigned>(row.entries.size(), TextCanvasRibbonInputView::Normal);
    row.keyWidth = held.width();
    // A row starting at the bar's left end gets no left edge on its first key; one starting
    // further in does.
    row.firstKeyEdges = leftHalf ? topAndRight : topLeftAndRight;
    const double width = row.entries.size() * row.keyWidth;
    row.frame = QRectF(leftHalf ? 0 : barWidth_ - width, -barHeight, width, barHeight);
    extraRow_ = std::move(row);
    // The row is stored first, so the observer can already read its frame and entries.
    if (observer_.extraRowOpened) observer_.extraRowOpened();
}

void TextCanvasRibbonGestures::collapseExtraOptions() {
    cancel(panGestureRecognizer_);
    cancel(touchDownRecognizer_);
    cancel(longPressRecognizer_);
    // Runs while longPressedView_ is still set, so it spares the held key; the next line returns
    // that key to normal before its index is forgotten.
    setSelectedView(std::nullopt);
    if (longPressedView_) setState(KeyRef{Row::Base, *longPressedView_}, TextCanvasRibbonInputView::Normal);
    longPressedView_.reset();
    // The widget slides the row away; a finger can no longer reach it.
    if (!extraRow_) return;
    // Dropped before the observer hears of it, which is told only if a row was open.
    extraRow_.reset();
    if (observer_.extraRowCollapsed) observer_.extraRowCollapsed();
}

void TextCanvasRibbonGestures::selectItem(const TextCanvasRibbonModel* entry) {
    if (entry && observer_.picked) {
        // The entry may live in the extra row, which the collapse below drops.
        const TextCanvasRibbonModel picked = *entry;
        // Called before the collapse, so the observer still finds the selection and the extra row
        // as they were when the finger lifted.
        observer_.picked(picked);
    }
    collapseExtraOptions();
}

}  // namespace kuldar
