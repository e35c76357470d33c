#pragma once

#include "app/browse/workbook/MyWorkbookViewController.h"
#include "app/browse/home/NestedCollectionProtocol.h"

namespace kuldar {

// The My Activities list inside its row of a class-code student's Activities page: the workbook
// on the page's data source, laid out by the row cell, without pull to refresh or loads of its
// own. Its scrolling is switched on at each appearance as the row cell said, and afterwards by
// the page's nested scrolling. Opening a card and paging are the workbook's. Main thread only.
class StudentActivitiesViewController : public MyWorkbookViewController, public NestedCollectionProtocol {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("StudentActivities");
    static constexpr double additionalCardHeight = 10;

    explicit StudentActivitiesViewController(QWidget* parent = nullptr);

    bool isEnableScrolling() const { return enableScrolling(); }

    void setupWith(NestedContentOuterCollectionViewCell* cell, ContentCollectionDataSource* dataSource, bool enableScrolling) override;
    ContentCollectionDataSource* setupDataSources() override;
    bool ownsContentDataSource() const override { return false; }
    void refreshDataFromAPI() override {}
    std::optional<bool> shouldDisablePullToRefresh() override { return true; }
    std::optional<QString> analyticsScreenTitle() const override;
    using MyWorkbookViewController::didSelectItemAtIndexPath;
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidAppear(bool animated) override;
};

}  // namespace kuldar
