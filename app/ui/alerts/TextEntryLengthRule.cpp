/*
 * Judges an edit by building the whole edited text and measuring it, not by counting the inserted
 * part. fieldDecision asks validateText first and cuts only when a non-empty replacement was
 * turned down. The functions keep no state, so they may be called in any order.
 */
#include "app/ui/alerts/TextEntryLengthRule.h"

#include <algorithm>

namespace kuldar {

QString TextEntryLengthRule::replaced(const QString& text, qsizetype start, qsizetype length, const QString& replacement) {
    const qsizetype from = std::clamp<qsizetype>(start, 0, text.size());
    // Needs the clamped start: in a text of 5 units, start 3 and length 9 give from 3 and count 2.
    const qsizetype count = std::clamp<qsizetype>(length, 0, text.size() - from);
    QString result = text;
    return result.replace(from, count, replacement);
}

bool TextEntryLengthRule::validateText(const QString& text, qsizetype start, qsizetype length, const QString& replacement,
                                       qint64 limit) {
    if (limit <= 0) return true;
    if (replacement.isEmpty() && start >= text.size()) return false;
    if (replacement.isEmpty() && length > 0) return true;
    return replaced(text, start, length, replacement).size() <= limit;
}

TextEntryLengthRule::FieldDecision TextEntryLengthRule::fieldDecision(const QString& text, qsizetype start, qsizetype length,
                                                                      const QString& replacement, qint64 limit) {
    if (validateText(text, start, length, replacement, limit)) return {true, std::nullopt};
    if (replacement.isEmpty()) return {false, std::nullopt};
    return {false, cutToLimit(replaced(text, start, length, replacement), limit)};
}

QString TextEntryLengthRule::cutToLimit(const QString& text, qint64 limit) {
    if (limit <= 0 || text.size() <= limit) return text;
    qsizetype keep = static_cast<qsizetype>(limit);
    // The limit is above 0 here, so keep - 1 is a valid index.
    if (text.at(keep - 1).isHighSurrogate()) --keep;
    return text.left(keep);
}

}  // namespace kuldar
