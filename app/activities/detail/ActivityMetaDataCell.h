#pragma once

#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"

#include <QPointer>

#include <memory>

namespace kuldar {

class ActivityModel;
class AttributedLabel;

// The row of an activity's details that lists its tags, its grades and how long it takes:
// captions in the bold title face, values in the light face, both at 16 in the filter rows'
// title colour. Its layout is "ActivityMetaDataCell" (registerNib).
class ActivityMetaDataCell : public ContentDetailBaseCollectionViewCell {
    Q_OBJECT
public:
    static constexpr double fontSize = 16;

    static void registerNib();
    explicit ActivityMetaDataCell(QWidget* parent = nullptr);

    AttributedLabel* activityTagLabel() const { return activityTagLabel_; }
    AttributedLabel* gradeAndDurationLabel() const { return gradeAndDurationLabel_; }
    void setOutlets(AttributedLabel* tags, AttributedLabel* gradeAndDuration);

    // Both labels from the activity; without tags, or without grades and duration, a label is
    // left empty.
    void configureWithActivity(const std::shared_ptr<ActivityModel>& activity);

private:
    void writeTags(const ActivityModel& activity);
    void writeGradeAndDuration(const ActivityModel& activity);

    AttributedLabel* activityTagLabel_ = nullptr;  // children of the cell
    AttributedLabel* gradeAndDurationLabel_ = nullptr;
};

}  // namespace kuldar
