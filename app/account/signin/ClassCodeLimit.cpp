#include "app/account/signin/ClassCodeLimit.h"

#include <algorithm>

namespace kuldar {

// A range outside the text is clamped to it rather than trusted.
QString ClassCodeLimit::changedText(const QString& current, int start, int length, const QString& replacement) {
    const int from = std::clamp(start, 0, int(current.size()));
    const int count = std::clamp(length, 0, int(current.size()) - from);
    QString changed = current;
    changed.replace(from, count, replacement);
    return changed;
}

bool ClassCodeLimit::acceptsChange(const QString& current, int start, int length, const QString& replacement) {
    return accepts(changedText(current, start, length, replacement));
}

}  // namespace kuldar
