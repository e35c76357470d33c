#pragma once

#include "app/browse/home/NestedCollectionProtocol.h"
#include "app/browse/lists/ActivityFeedCollectionViewCell.h"
#include "app/browse/lists/ContentCollectionViewCell.h"
#include "app/browse/lists/ContentCollectionViewController.h"

#include <QStringList>

namespace kuldar::test {

// A row controller as the row kinds' scenes give them: it shows the row's data source on a
// horizontal strip whose delegate is the hosting cell, never loads by itself, and logs the calls
// of the set-up order and what the cell passes on.
class TestRowController : public ContentCollectionViewController, public NestedCollectionProtocol {
public:
    explicit TestRowController(QStringList* log) : log_(log) {}

    void setNavContainerDelegate(NavContainerDelegate* delegate) override {
        *log_ << QStringLiteral("navContainerDelegate");
        ContentCollectionViewController::setNavContainerDelegate(delegate);
    }
    void setupWith(NestedContentOuterCollectionViewCell* cell, ContentCollectionDataSource* dataSource, bool enableScrolling) override {
        *log_ << QStringLiteral("setupWith view loaded %1").arg(isViewLoaded());
        NestedCollectionProtocol::setupWith(cell, dataSource, enableScrolling);
    }
    void refreshDataFromAPI() override {}
    void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath& indexPath) override {
        *log_ << QStringLiteral("display %1").arg(indexPath.row);
    }
    void didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath) override {
        *log_ << QStringLiteral("select %1").arg(indexPath.row);
    }

protected:
    void viewDidLoad() override {
        ContentCollectionViewController::viewDidLoad();
        *log_ << QStringLiteral("viewDidLoad");
        CollectionView* strip = collectionView();
        strip->collectionViewLayout().setScrollDirection(CollectionViewFlowLayout::ScrollDirection::Horizontal);
        strip->registerClass<ContentCollectionViewCell>(ContentCollectionViewCell::reuseIdentifier);
        strip->registerClass<ActivityFeedCollectionViewCell>(ActivityFeedCollectionViewCell::reuseIdentifier);
        if (externalDataSource()) externalDataSource()->setupWithCollectionView(strip);
        if (cell()) strip->setDelegate(cell());
    }

private:
    QStringList* log_;
};

}  // namespace kuldar::test
