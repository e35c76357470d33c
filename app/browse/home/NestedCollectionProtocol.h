#pragma once

#include "app/browse/home/NestedContentOuterCollectionViewCell.h"
#include "app/browse/lists/ContentCollectionDataSource.h"

#include <QPointer>

namespace kuldar {

// What a row cell asks of the controller it hosts. The cell makes the controller, gives it its
// navigation delegate, then calls setupWith, and only then asks for its view: the controller
// makes the cell the delegate of its grid when its view loads.
class NestedCollectionProtocol {
public:
    virtual ~NestedCollectionProtocol() = default;

    NestedContentOuterCollectionViewCell* cell() const { return cell_; }
    // When set, the controller shows this source's items in place of its own.
    ContentCollectionDataSource* externalDataSource() const { return externalDataSource_; }

    virtual void setupWith(NestedContentOuterCollectionViewCell* cell, ContentCollectionDataSource* dataSource, bool enableScrolling) {
        cell_ = cell;
        externalDataSource_ = dataSource;
        enableScrolling_ = enableScrolling;
    }
    bool enableScrolling() const { return enableScrolling_; }

private:
    QPointer<NestedContentOuterCollectionViewCell> cell_;
    QPointer<ContentCollectionDataSource> externalDataSource_;
    bool enableScrolling_ = false;
};

}  // namespace kuldar
