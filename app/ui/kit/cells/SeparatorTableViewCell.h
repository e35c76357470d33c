#pragma once

#include "app/ui/kit/cells/TableViewCell.h"

namespace kuldar {

// A dividing row of the sign-up forms; all of it is its layout.
class SeparatorTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    explicit SeparatorTableViewCell(QWidget* parent = nullptr);

    static QString identifier() { return identifierOf(staticMetaObject); }
    static std::optional<Nib> nib() { return nibOf(staticMetaObject); }
};

}  // namespace kuldar
