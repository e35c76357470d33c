#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// The text-entry dialog's length limit, counted in UTF-16 units, for an edit that replaces
// `length` units at `start` of `text` with `replacement`.
class TextEntryLengthRule {
public:
    // What the one-line field does with an edit: let it through, refuse it, or put `cut` in place
    // of the whole text instead.
    struct FieldDecision {
        bool allowed = true;
        std::optional<QString> cut;
    };

    // No limit (0 or less): allowed. A deletion of nothing past the end: refused. A deletion
    // that shortens the text: allowed, so an over-long starting text can be shortened. Otherwise
    // allowed when the result has at most `limit` units.
    static bool validateText(const QString& text, qsizetype start, qsizetype length, const QString& replacement, qint64 limit);
    // The multi-line box follows the rule alone: a paste past the limit is refused whole. The
    // one-line field instead fills up to the limit: typing or pasting past it gives the edited
    // text cut to its first `limit` units.
    static FieldDecision fieldDecision(const QString& text, qsizetype start, qsizetype length, const QString& replacement,
                                       qint64 limit);
    // The first `limit` units of `text`, one less when the cut would split a surrogate pair.
    static QString cutToLimit(const QString& text, qint64 limit);
    // `text` with the range replaced (the range clamped to the text).
    static QString replaced(const QString& text, qsizetype start, qsizetype length, const QString& replacement);
};

}  // namespace kuldar
