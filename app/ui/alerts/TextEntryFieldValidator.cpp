#include "app/ui/alerts/TextEntryFieldValidator.h"

#include "app/ui/alerts/TextEntryLengthRule.h"

#include <algorithm>

namespace kuldar {

// The edit is what lies between the longest common start and the longest common end of the two
// texts; where an edit could be placed in more than one way, every placing has the same length,
// and that is all the limit looks at.
QValidator::State TextEntryFieldValidator::validate(QString& input, int& position) const {
    if (input == accepted_) return Acceptable;
    const qsizetype shorter = std::min(accepted_.size(), input.size());
    qsizetype prefix = 0;
    while (prefix < shorter && accepted_.at(prefix) == input.at(prefix)) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && accepted_.at(accepted_.size() - 1 - suffix) == input.at(input.size() - 1 - suffix))
        ++suffix;
    const QString replacement = input.mid(prefix, input.size() - prefix - suffix);
    const qsizetype length = accepted_.size() - prefix - suffix;
    const TextEntryLengthRule::FieldDecision decision =
        TextEntryLengthRule::fieldDecision(accepted_, prefix, length, replacement, limit_);
    if (decision.allowed) return Acceptable;
    if (!decision.cut) return Invalid;
    input = *decision.cut;
    position = std::min(position, static_cast<int>(input.size()));
    return Acceptable;
}

}  // namespace kuldar
