#pragma once

#include "app/ui/kit/cells/ReusableCell.h"

namespace kuldar {

// A row of a list.
class TableViewCell : public ReusableCell {
    Q_OBJECT
public:
    explicit TableViewCell(QWidget* parent = nullptr);

    // The table tells the row that it shows pressed (between a press on it and the release) and
    // when it no longer does; rows that dim their content then override this.
    virtual void setHighlighted(bool /*highlighted*/) {}
};

}  // namespace kuldar
