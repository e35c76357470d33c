#pragma once

#include "app/browse/home/NestedModel.h"
#include "app/content/ActivityModel.h"
#include "app/ui/kit/cells/CollectionViewCell.h"

#include <QPointer>

namespace kuldar {

class ActivityPremiumInnerViewController;
class ViewController;

// The row of one sub-category on a category page: it hosts a horizontal pager of the
// sub-category's activity cards, made afresh at every configuration and a child of the page only
// while the row is on screen. Main thread only.
class ActivityPremiumCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("ActivityPremium");

    explicit ActivityPremiumCollectionViewCell(QWidget* parent = nullptr);
    ~ActivityPremiumCollectionViewCell() override;

    ActivityPremiumInnerViewController* activityPremiumInnerViewController() const;
    // None when the scene "Activities" / "ActivityPremiumInner" is not such a pager.
    void setActivityPremiumInnerViewController(ActivityPremiumInnerViewController* controller);

    void configureWithActivities(const QList<ActivityModelPtr>& activities, const NestedModel& model, int itemIndex);
    void addViewControllerTo(ViewController* parent);
    void removeViewController();

private:
    QPointer<ActivityPremiumInnerViewController> inner_;
};

}  // namespace kuldar
