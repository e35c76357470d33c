#pragma once

#include "app/ui/kit/cells/TableViewCell.h"

namespace kuldar {

// The base of the short sign-up forms' rows. The rows are passive: each only exposes its
// controls; the form sets their texts, targets and delegates every time it configures one.
class SignUpFormBaseTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit SignUpFormBaseTableViewCell(QWidget* parent = nullptr) : TableViewCell(parent) {}
};

}  // namespace kuldar
