#pragma once

#include "app/ui/kit/cells/TableViewCell.h"

class QLabel;

namespace kuldar {

// One value of the dropdown list: its name, centred, in the blue of the filter screen.
class FilterDropdownOptionCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("FILTER_DROPDOWN_CELL_REUSE_ID");

    explicit FilterDropdownOptionCell(QWidget* parent = nullptr);
    QLabel* textLabel() const { return textLabel_; }

private:
    QLabel* textLabel_ = nullptr;
};

}  // namespace kuldar
