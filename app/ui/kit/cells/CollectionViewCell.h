#pragma once

#include "app/ui/kit/cells/ReusableCell.h"

namespace kuldar {

// An item of a grid.
class CollectionViewCell : public ReusableCell {
    Q_OBJECT
public:
    explicit CollectionViewCell(QWidget* parent = nullptr);
};

}  // namespace kuldar
