/*
 * Holds the popup's decisions as static functions that depend on their arguments alone and keep no
 * state, so they can be checked without building a widget.
 */
#include "app/activities/upload/UploadMyProgramsRules.h"

#include "app/content/records/ProgramModel.h"
#include "app/platform/StringTable.h"

#include <algorithm>
#include <cmath>

namespace kuldar {

// The first matching case wins. A self-assigned activity with a linked program gets no text, and
// neither does an assigned one without a linked program.
QString UploadMyProgramsRules::warningText(bool hasSelection, bool selfAssigned, bool linkedProgram, bool programPublic) {
    if (!hasSelection) return QString();
    if (!selfAssigned && linkedProgram) return localized(QStringLiteral("Your instructor will review this program as a part of your assignment."));
    if (selfAssigned && !linkedProgram && !programPublic)
        return localized(QStringLiteral("Programs need to be Public to be uploaded. Choosing this program submits it for moderation, and if "
                                        "approved it will be added to the gallery."));
    return QString();
}

// A presenting width of 375 gives 337.5, floored to 337, while 500 gives 450 and is capped at 400.
QSize UploadMyProgramsRules::preferredContentSize(double presentingWidth, double fittingHeight) {
    return QSize(int(std::floor(std::min(0.9 * presentingWidth, maximumWidth))), int(std::floor(std::min(fittingHeight, maximumHeight))));
}

// A list 200 high gives cards 160 high and 120 wide; at 100 the minimum applies, giving 120 by 90.
QSizeF UploadMyProgramsRules::itemSize(double collectionViewHeight) {
    const double height = std::floor(std::max(0.8 * collectionViewHeight, minimumItemHeight));
    return QSizeF(0.75 * height, height);
}

// A missing value counts the same as an empty one.
bool UploadMyProgramsRules::isComplete(const ProgramModel& program) {
    return !program.media().value_or(QString()).isEmpty() && !program.robots().isEmpty() &&
           !program.contentDescription().value_or(QString()).isEmpty();
}

QString UploadMyProgramsRules::incompleteMessage() {
    return localized(QStringLiteral("Please go to back to your program to add the missing information to publish your program:\nMedia\nRobot\nTitle\nDescription"));
}

QString UploadMyProgramsRules::offlineMessage() {
    return localized(QStringLiteral("You can't add programs while offline. Check your connection and try again."));
}

}  // namespace kuldar
