#pragma once

#include "app/ui/kit/cells/TableViewCell.h"

class QLabel;

namespace kuldar {

// A row of the class's learner list: one line of text.
class StudentCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("studentCell");
    static constexpr int textInset = 16;

    explicit StudentCell(QWidget* parent = nullptr);
    QLabel* textLabel() const { return label_; }

private:
    QLabel* label_;
};

}  // namespace kuldar
