#pragma once

#include "app/browse/home/NestedModelType.h"
#include "app/browse/lists/ContentCollectionDataSource.h"

#include <QPointer>

namespace kuldar {

// One row of a nested page: its kind and the data source whose items it shows. Pages build fresh
// rows whenever they need them; the page owns the data sources, so a row only points at its own.
struct NestedModel {
    NestedModelType type;
    QPointer<ContentCollectionDataSource> dataSource;

    static NestedModel create(NestedModelType type, ContentCollectionDataSource* dataSource) { return {type, dataSource}; }
};

}  // namespace kuldar
