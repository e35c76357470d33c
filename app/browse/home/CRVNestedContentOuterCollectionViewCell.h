#pragma once

#include "app/browse/lists/ContentCollectionViewCell.h"
#include "app/foundation/config/CloudConfigParts.h"

#include <QPointer>

namespace kuldar {

class ActivityPremiumDataSource;
class ActivityPremiumViewController;
class ViewController;

// The row of one category on the curriculum page: it hosts that category's page, made afresh at
// every set-up and a child of the curriculum page only while the row is on screen. Main thread
// only.
class CRVNestedContentOuterCollectionViewCell : public ContentCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("CRVNestedContentOuterCell");

    explicit CRVNestedContentOuterCollectionViewCell(QWidget* parent = nullptr);
    ~CRVNestedContentOuterCollectionViewCell() override;

    ActivityPremiumViewController* activityPremiumViewController() const;
    // None when the scene "CollectionViews" / "ActivityPremium" is not a category page.
    void setActivityPremiumViewController(ActivityPremiumViewController* controller);

    void setupWithCategory(const CorvaneCategoryModel& category, ActivityPremiumDataSource* dataSource);
    void addViewControllerTo(ViewController* parent);
    void removeViewController();

private:
    QPointer<ActivityPremiumViewController> page_;
};

}  // namespace kuldar
