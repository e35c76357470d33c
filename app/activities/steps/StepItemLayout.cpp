/*
 * Turns a step into a flat list of card items, built once in the constructor. itemAt and the edge
 * tests go by places in that list, so the order of the add calls is the order on the card. The
 * constructor calls neither showsHints nor isCompleted: hints and folding follow the options it is
 * given.
 */
#include "app/activities/steps/StepItemLayout.h"

#include "app/foundation/core/Profile.h"
#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/StepModel.h"

namespace kuldar {

namespace {

QString storedAnswerText(const StepAnswerModel& answer) {
    const std::shared_ptr<ChallengeAnswerModel> stored = answer.challengeAnswer();
    return stored ? stored->answer().value_or(QString()) : QString();
}

}  // namespace

StepItemLayout::StepItemLayout(const StepModel& step, const Options& options) {
    add(StepItemKind::Header, 1);
    if (options.folded) return;
    // A count of 0 adds nothing, so an absent part takes no place in the list.
    add(StepItemKind::TextToSpeech, options.textToSpeech ? 1 : 0);
    const StepDescriptionList& descriptions = step.stepDescriptions();
    // The index counts over the whole list and not per kind: text, snippet, text gives 0, 1 and 2,
    // and StepItemSizes finds the block again by that number. A null block counts as a snippet.
    for (int i = 0; i < descriptions.size(); ++i)
        items_.append({descriptions.at(i) && descriptions.at(i)->isText() ? StepItemKind::DescriptionText : StepItemKind::DescriptionSnippet, i});
    if (options.showsHints) {
        const StepDescriptionList& hints = step.stepHints();
        for (int i = 0; i < hints.size(); ++i)
            items_.append({hints.at(i) && hints.at(i)->isText() ? StepItemKind::HintText : StepItemKind::HintSnippet, i});
    }
    add(StepItemKind::Video, int(step.videos().size()));
    add(StepItemKind::Image, int(step.stepImages().size()));
    const int files = int(step.otherFiles().size());
    if (files > 0) {
        add(StepItemKind::FilesHeading, 1);
        add(StepItemKind::File, files);
    }
    addAnswerPart(step);
}

void StepItemLayout::add(StepItemKind kind, int count) {
    for (int i = 0; i < count; ++i) items_.append({kind, i});
}

void StepItemLayout::addAnswerPart(const StepModel& step) {
    const std::shared_ptr<StepAnswerModel> answer = step.stepAnswer();
    if (!answer) return;
    switch (answer->stepAnswerType()) {
    // No heading here: the check box item is sized to hold the answer's header text itself.
    case StepAnswerTypeComplete: add(StepItemKind::AnswerCheckBox, 1); return;
    case StepAnswerTypeMultipleChoice:
        add(StepItemKind::AnswerHeading, 1);
        add(StepItemKind::Choice, int(answer->choices().size()));
        return;
    case StepAnswerTypeText:
        add(StepItemKind::AnswerHeading, 1);
        add(StepItemKind::TextEntry, 1);
        return;
    case StepAnswerTypePhoto:
        add(StepItemKind::AnswerHeading, 1);
        // A stored answer with empty text counts as no photo yet, the same as no stored answer.
        add(storedAnswerText(*answer).isEmpty() ? StepItemKind::PhotoUpload : StepItemKind::PhotoUploaded, 1);
        return;
    case StepAnswerTypeInvalid: add(StepItemKind::AnswerHeading, 1); return;
    }
}

StepItem StepItemLayout::itemAt(int item) const { return item >= 0 && item < items_.size() ? items_.at(item) : StepItem{}; }

bool StepItemLayout::showsHints(const StepModel& step, const Profile* user) {
    return !step.hint().value_or(QString()).isEmpty() && user && !user->isStudent();
}

bool StepItemLayout::isCompleted(const StepModel& step) {
    const std::shared_ptr<StepAnswerModel> answer = step.stepAnswer();
    const std::shared_ptr<ChallengeAnswerModel> stored = answer ? answer->challengeAnswer() : nullptr;
    if (!stored || stored->isInvalidated()) return false;
    const QString text = stored->answer().value_or(QString());
    if (text.isEmpty()) return false;
    // A multiple choice is done only when the stored text equals the correct answer exactly; for
    // the other types any text that is not empty will do.
    return answer->stepAnswerType() != StepAnswerTypeMultipleChoice || text == answer->correctAnswer();
}

}  // namespace kuldar
