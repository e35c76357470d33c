#pragma once

#include "app/ui/kit/cells/ReusableCell.h"

namespace kuldar {

// A row of a list.
class TableViewCell : public ReusableCell {
    Q_OBJECT
public:
    explicit TableViewCell(QWidget* parent = nullptr);
};

}  // namespace kuldar
