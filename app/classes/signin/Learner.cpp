#include "app/classes/signin/Learner.h"

#include <algorithm>

namespace kuldar {

namespace {
// QString compares UTF-16 units, which orders differently from code points only past the basic
// plane; the UCS-4 form compares by code point.
QList<uint> codePoints(const QString& text) { return text.normalized(QString::NormalizationForm_C).toUcs4(); }
}  // namespace

void Learner::sort(QList<Learner>& learners) {
    std::stable_sort(learners.begin(), learners.end(), [](const Learner& a, const Learner& b) {
        const QList<uint> firstA = codePoints(a.firstName);
        const QList<uint> firstB = codePoints(b.firstName);
        if (firstA != firstB) return std::lexicographical_compare(firstA.begin(), firstA.end(), firstB.begin(), firstB.end());
        const QList<uint> initialA = codePoints(a.initial);
        const QList<uint> initialB = codePoints(b.initial);
        return std::lexicographical_compare(initialA.begin(), initialA.end(), initialB.begin(), initialB.end());
    });
}

}  // namespace kuldar
