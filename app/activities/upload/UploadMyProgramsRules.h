#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

namespace kuldar {

class ProgramModel;

// The my-programs popup's rules, apart from its widgets: the warning under the list, the popup's
// and the items' sizes, and whether a program has what handing it in needs.
class UploadMyProgramsRules {
public:
    static constexpr double maximumWidth = 400;
    static constexpr double maximumHeight = 350;
    static constexpr double minimumItemHeight = 120;

    // The instructor's review for a teacher's linked program, moderation for a private program
    // handed in to a self-assigned activity, else none.
    static QString warningText(bool hasSelection, bool selfAssigned, bool linkedProgram, bool programPublic);
    // floor(min(0.9 x the presenting width, 400)) x floor(min(the fitting height, 350)).
    static QSize preferredContentSize(double presentingWidth, double fittingHeight);
    // floor(max(0.8 x the list's height, 120)) high, 0.75 of that wide.
    static QSizeF itemSize(double collectionViewHeight);
    // Media, a robot and a description; the title is not asked for.
    static bool isComplete(const ProgramModel& program);
    static QString incompleteMessage();
    static QString offlineMessage();
};

}  // namespace kuldar
