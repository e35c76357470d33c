/*
 * Decides which characters and lengths the name fields accept, either for a whole text or for one
 * pending change.
 */
#include "app/classes/signin/LearnerNameRule.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>

namespace kuldar {

namespace {
int limit(LearnerNameRule::Field field) {
    return field == LearnerNameRule::Field::Initial ? LearnerNameRule::initialLimit : LearnerNameRule::firstNameLimit;
}

bool allAccepted(LearnerNameRule::Field field, const QString& text) {
    // Checked by code point, so a letter stored as a surrogate pair is judged once as a letter;
    // the limits still count it as two units, too long for an initial.
    const QList<uint> characters = text.toUcs4();
    return std::all_of(characters.begin(), characters.end(),
                       [field](uint c) { return LearnerNameRule::acceptsCharacter(field, char32_t(c)); });
}
}  // namespace

bool LearnerNameRule::acceptsCharacter(Field field, char32_t character) {
    switch (QChar::category(character)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing: return true;
    default: break;
    }
    return field == Field::FirstName && (character == U'-' || character == U'_');
}

bool LearnerNameRule::acceptsChange(Field field, const QString& current, int start, int length, const QString& replacement) {
    // A range outside the text is cut to fit: with 5 characters, start 4 and length 9 become 4 and
    // 1.
    const int from = std::clamp(start, 0, int(current.size()));
    const int count = std::clamp(length, 0, int(current.size()) - from);
    // The length tested is the one after the change, so a full field still takes a replacement of
    // equal size.
    if (current.size() - count + replacement.size() > limit(field)) return false;
    return allAccepted(field, replacement);
}

bool LearnerNameRule::accepts(Field field, const QString& text) { return text.size() <= limit(field) && allAccepted(field, text); }

}  // namespace kuldar
