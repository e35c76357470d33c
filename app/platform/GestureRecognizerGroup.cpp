/*
 * Keeps a list of recognizers and their back pointers in step, passes touches along that list, and
 * decides whether one gesture may start beside others. Each touch goes through forEach to the
 * recognizers in the order they were added. mayBegin settles conflicts through the simultaneity
 * rule, either refusing the newcomer or stopping its rivals.
 */
#include "app/platform/GestureRecognizerGroup.h"

#include "app/platform/GestureRecognizer.h"

namespace kuldar {

// Recognizers can outlive the group, so their back pointers are cleared.
GestureRecognizerGroup::~GestureRecognizerGroup() {
    for (GestureRecognizer* recognizer : recognizers_) recognizer->group_ = nullptr;
}

// A recognizer belongs to one group at a time; adding it again to this one moves it to the end.
void GestureRecognizerGroup::add(GestureRecognizer& recognizer) {
    if (recognizer.group_) recognizer.group_->remove(recognizer);
    recognizer.group_ = this;
    recognizers_.append(&recognizer);
}

void GestureRecognizerGroup::remove(GestureRecognizer& recognizer) {
    if (recognizer.group_ != this) return;
    recognizer.group_ = nullptr;
    recognizers_.removeOne(&recognizer);
}

void GestureRecognizerGroup::touchesBegan(QPointF location) {
    forEach([location](GestureRecognizer& recognizer) { recognizer.touchesBegan(location); });
}

void GestureRecognizerGroup::touchesMoved(QPointF location) {
    forEach([location](GestureRecognizer& recognizer) { recognizer.touchesMoved(location); });
}

void GestureRecognizerGroup::touchesEnded(QPointF location) {
    forEach([location](GestureRecognizer& recognizer) { recognizer.touchesEnded(location); });
}

void GestureRecognizerGroup::touchesCancelled() {
    forEach([](GestureRecognizer& recognizer) { recognizer.touchesCancelled(); });
}

void GestureRecognizerGroup::forEach(const std::function<void(GestureRecognizer&)>& deliver) {
    // An action may remove recognizers (or destroy them) while the touch is handed round.
    const QList<GestureRecognizer*> snapshot = recognizers_;
    // Membership is checked by address against the live list, so a recognizer that has left is not
    // dereferenced.
    for (GestureRecognizer* recognizer : snapshot)
        if (recognizers_.contains(recognizer)) deliver(*recognizer);
}

// Checks every rival before stopping any, so a refusal leaves the others as they were.
bool GestureRecognizerGroup::mayBegin(GestureRecognizer& beginning) {
    for (const GestureRecognizer* other : std::as_const(recognizers_))
        if (other != &beginning && other->following_ && other->isInProgress() && !simultaneous(beginning, *other))
            return false;
    for (GestureRecognizer* other : QList<GestureRecognizer*>(recognizers_))
        if (other != &beginning && other->isOpen() && !simultaneous(beginning, *other)) other->stopFollowing();
    return true;
}

}  // namespace kuldar
