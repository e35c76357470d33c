#pragma once

#include <QString>

namespace kuldar {

// The five layouts of a content card, registered by name at start-up: each makes one
// ContentCardView with the outlets its kind needs.
class ContentCardNibs {
public:
    static inline const QString contentCard = QStringLiteral("ContentCardView");
    static inline const QString programCard = QStringLiteral("ProgramCardView");
    static inline const QString addProgramCard = QStringLiteral("AddProgramCardView");
    static inline const QString seeMoreCard = QStringLiteral("SeeMoreCardView");
    static inline const QString activityCard = QStringLiteral("ActivityCardView");

    static void registerNibs();
};

}  // namespace kuldar
