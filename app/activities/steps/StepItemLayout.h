#pragma once

#include "app/activities/steps/StepItemKind.h"

#include <QList>

namespace kuldar {

class Profile;
class StepModel;

// The items of one step's card, in order: the header; the read-aloud control when it is shown;
// the description blocks; the hint blocks (for a signed-in educator only); the videos; the step
// images; the files heading and one row per file; then the answer part. A folded step shows its
// header alone. Odd records show less rather than items with nothing behind them: a step without
// an answer definition has no answer part, and an answer of an unknown kind or a multiple choice
// without choices shows its heading only.
class StepItemLayout {
public:
    struct Options {
        bool folded = false;
        bool textToSpeech = false;
        bool showsHints = false;
    };

    // No items (no step).
    StepItemLayout() = default;
    StepItemLayout(const StepModel& step, const Options& options);

    int count() const { return int(items_.size()); }
    // The item at a place; the header for a place outside the card.
    StepItem itemAt(int item) const;
    const QList<StepItem>& items() const { return items_; }
    // Only the first item carries the card's top edge, only the last (unless it is the first)
    // its bottom edge.
    bool showsTopEdge(int item) const { return item == 0; }
    bool showsBottomEdge(int item) const { return item > 0 && item == count() - 1; }

    // Whether hints are shown to this user: the step has a hint and the user is signed in and not
    // a learner.
    static bool showsHints(const StepModel& step, const Profile* user);
    // The step's stored answer is there, not deleted and not empty (and right, for a multiple
    // choice): the step counts as done and opens folded.
    static bool isCompleted(const StepModel& step);

private:
    void add(StepItemKind kind, int count);
    void addAnswerPart(const StepModel& step);

    QList<StepItem> items_;
};

}  // namespace kuldar
