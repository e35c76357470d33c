/*
 * Builds the row that shows an activity's tags, grades and duration, and fills its two labels. The
 * registered builder makes the cell, lays the labels out in a card and hands them over through
 * setOutlets before it calls awakeFromNib. Each configureWithActivity then clears both labels,
 * lets two writers append to the labels' documents and hides whichever label stayed empty, so a
 * reused cell carries nothing over from its last activity.
 */
#include "app/activities/detail/ActivityMetaDataCell.h"

#include "app/browse/details/AttributedTextWriter.h"
#include "app/browse/details/DetailCellLook.h"
#include "app/content/ActivityModel.h"
#include "app/platform/AttributedLabel.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/kit/views/Nib.h"

#include <QBoxLayout>
#include <QTextDocument>

namespace kuldar {

namespace {

// A missing text and one made of blanks both come out as the empty string, so callers need one
// isEmpty test for either.
QString present(const std::optional<QString>& text) { return text.value_or(QString()).trimmed(); }

QList<QObject*> metaDataCell(QObject*) {
    auto* cell = new ActivityMetaDataCell;
    QWidget* card = DetailCellLook::addCard(cell);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(DetailCellLook::sideMargin, 8, DetailCellLook::sideMargin, 8);
    column->setSpacing(6);
    auto* tags = new AttributedLabel(card);
    tags->setObjectName(QStringLiteral("activityTagLabel"));
    auto* gradeAndDuration = new AttributedLabel(card);
    gradeAndDuration->setObjectName(QStringLiteral("gradeAndDurationLabel"));
    column->addWidget(tags);
    column->addWidget(gradeAndDuration);
    cell->setOutlets(tags, gradeAndDuration);
    cell->awakeFromNib();
    return {cell};
}

}  // namespace

// The builder is filed under the identifier taken from the class's meta object, so renaming the
// class changes the name it is found by.
void ActivityMetaDataCell::registerNib() { Nib::registerNib(ReusableCell::identifierOf(staticMetaObject), metaDataCell); }

ActivityMetaDataCell::ActivityMetaDataCell(QWidget* parent) : ContentDetailBaseCollectionViewCell(parent) {}

void ActivityMetaDataCell::setOutlets(AttributedLabel* tags, AttributedLabel* gradeAndDuration) {
    activityTagLabel_ = tags;
    gradeAndDurationLabel_ = gradeAndDuration;
}

void ActivityMetaDataCell::configureWithActivity(const std::shared_ptr<ActivityModel>& activity) {
    // The writers append, so the old text has to go first. Without an activity nothing is written
    // and both labels end up hidden.
    if (activityTagLabel_) activityTagLabel_->clear();
    if (gradeAndDurationLabel_) gradeAndDurationLabel_->clear();
    if (activity) {
        writeTags(*activity);
        writeGradeAndDuration(*activity);
    }
    // An empty label takes no room.
    if (activityTagLabel_) activityTagLabel_->setHidden(activityTagLabel_->text().isEmpty());
    if (gradeAndDurationLabel_) gradeAndDurationLabel_->setHidden(gradeAndDurationLabel_->text().isEmpty());
}

void ActivityMetaDataCell::writeTags(const ActivityModel& activity) {
    const QString tags = activity.tagString();
    // Leaving before the caption is written keeps the label empty, which is what gets it hidden; a
    // lone "Tags:" would hold it open.
    if (!activityTagLabel_ || tags.isEmpty()) return;
    const QColor colour = DetailCellLook::titleColour();
    const QFont bold = TrovFont::boldTitleTrovFontOfSize(fontSize);
    AttributedTextWriter writer(activityTagLabel_->document());
    writer.append(localized(QStringLiteral("Tags:")), bold, colour);
    writer.append(QStringLiteral(" "), bold, colour);
    writer.append(tags, TrovFont::lightTrovFontOfSize(fontSize), colour);
}

// One grade alone stands for itself; both make a range.
void ActivityMetaDataCell::writeGradeAndDuration(const ActivityModel& activity) {
    if (!gradeAndDurationLabel_) return;
    const QString minimum = present(activity.minimumGrade());
    const QString maximum = present(activity.maximumGrade());
    const std::shared_ptr<DurationModel> duration = activity.duration();
    const QString durationName = duration ? present(duration->name()) : QString();
    // As with the tags, nothing at all is written when there is no value to caption.
    if (minimum.isEmpty() && maximum.isEmpty() && durationName.isEmpty()) return;
    const QColor colour = DetailCellLook::titleColour();
    const QFont bold = TrovFont::boldTitleTrovFontOfSize(fontSize);
    const QFont light = TrovFont::lightTrovFontOfSize(fontSize);
    AttributedTextWriter writer(gradeAndDurationLabel_->document());
    const bool hasGrades = !minimum.isEmpty() || !maximum.isEmpty();
    if (hasGrades) {
        // With one grade empty the sum is simply the other: "" + "5" gives "5". With "3" and "5"
        // the format gives "3 to 5" before translation.
        const QString grades = minimum.isEmpty() || maximum.isEmpty() ? minimum + maximum
                                                                       : localizedFormat(QStringLiteral("%@ to %@"), {minimum, maximum});
        writer.append(localized(QStringLiteral("Grade:")), bold, colour);
        writer.append(QStringLiteral(" "), bold, colour);
        writer.append(grades, light, colour);
    }
    if (durationName.isEmpty()) return;
    // The line break only separates two parts; a duration without grades starts on the label's
    // first line.
    if (hasGrades) writer.append(QStringLiteral("\n"));
    writer.append(localized(QStringLiteral("Duration:")), bold, colour);
    writer.append(QStringLiteral(" "), bold, colour);
    writer.append(durationName, light, colour);
}

}  // namespace kuldar
