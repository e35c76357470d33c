#pragma once

namespace kuldar {

// What a step asks of the learner, from its answer code ("P", "M", "C", "T"); stored in answers.
enum StepAnswerType : int {
    StepAnswerTypeInvalid = -1,
    StepAnswerTypePhoto = 0,
    StepAnswerTypeMultipleChoice = 1,
    StepAnswerTypeComplete = 2,
    StepAnswerTypeText = 3,
};

}  // namespace kuldar
