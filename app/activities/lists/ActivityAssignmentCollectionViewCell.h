#pragma once

#include "app/browse/lists/ContentCardView.h"
#include "app/ui/kit/cells/CollectionViewCell.h"

#include <QPointer>

#include <memory>

namespace kuldar {

class ActivityAssignmentModel;

// The card of one of a teacher's assignments: the activity's name, the number of classes it was
// given to on the date line, and its thumbnail. Main thread only.
class ActivityAssignmentCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("ActivityAssignmentCollectionViewCell");
    // The standard spacing between the card and the cell's edges.
    static constexpr int cardMargin = 8;

    explicit ActivityAssignmentCollectionViewCell(QWidget* parent = nullptr);

    const std::shared_ptr<ActivityAssignmentModel>& assignment() const { return assignment_; }
    ContentCardView* cardView() const { return cardView_; }
    void configureForAssignment(const std::shared_ptr<ActivityAssignmentModel>& assignment);

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ActivityAssignmentModel> assignment_;
    QPointer<ContentCardView> cardView_;
};

}  // namespace kuldar
