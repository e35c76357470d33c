#pragma once

#include <QString>

namespace kuldar {

// The layouts of the answer review's rows, made by name: the three answer rows and the empty row
// on a card ("EmptyWithBackgroundCell").
class AssignmentReviewLayouts {
public:
    static inline const QString emptyWithBackgroundNib = QStringLiteral("EmptyWithBackgroundCell");

    static void registerAll();
};

}  // namespace kuldar
