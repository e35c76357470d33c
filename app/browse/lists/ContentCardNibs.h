#pragma once

#include <QString>

class QObject;
class QWidget;

namespace kuldar {

class ContentCardView;

// The six layouts of a content card, registered by name at start-up: each makes one
// ContentCardView with the outlets its kind needs.
class ContentCardNibs {
public:
    static inline const QString contentCard = QStringLiteral("ContentCardView");
    static inline const QString programCard = QStringLiteral("ProgramCardView");
    static inline const QString addProgramCard = QStringLiteral("AddProgramCardView");
    static inline const QString seeMoreCard = QStringLiteral("SeeMoreCardView");
    static inline const QString activityCard = QStringLiteral("ActivityCardView");
    // A started activity of the workbook: the picture with the sync icon, the progress row, the
    // title and the status and date row.
    static inline const QString workbookCard = QStringLiteral("WorkbookCardView");

    static void registerNibs();
    // The card of a layout, made with `owner` and put into `parent`; none (with a warning) when
    // the layout is not registered.
    static ContentCardView* instantiateCard(const QString& layout, QObject* owner, QWidget* parent);
};

}  // namespace kuldar
