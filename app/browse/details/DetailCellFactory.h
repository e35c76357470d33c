#pragma once

#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/kit/views/Nib.h"

namespace kuldar {

// The details lists' cells come from their layouts (a bare cell when the layout is missing, as in
// suites that register none). Included by the details data sources only.
template <typename T>
CollectionView::CellFactory detailCellFromNib(const QString& nibName = ReusableCell::identifierOf(T::staticMetaObject)) {
    return [nibName]() -> CollectionViewCell* {
        const std::optional<Nib> nib = Nib::nibWithNibName(nibName);
        const QList<QObject*> objects = nib ? nib->instantiateWithOwner(nullptr) : QList<QObject*>{};
        T* cell = objects.isEmpty() ? nullptr : qobject_cast<T*>(objects.first());
        return cell ? static_cast<CollectionViewCell*>(cell) : new T;
    };
}

}  // namespace kuldar
