#pragma once

#include <QString>

namespace kuldar {

// The class code's length rule: a change is taken only when the text it makes is at most six
// UTF-16 units long (a character outside the basic plane counts two); otherwise the whole change
// is refused. Any characters and either case are taken as typed.
class ClassCodeLimit {
public:
    static constexpr int maximumLength = 6;

    // The text after replacing `length` units from `start` of `current` by `replacement`.
    static QString changedText(const QString& current, int start, int length, const QString& replacement);
    static bool acceptsChange(const QString& current, int start, int length, const QString& replacement);
    static bool accepts(const QString& text) { return text.size() <= maximumLength; }
};

}  // namespace kuldar
