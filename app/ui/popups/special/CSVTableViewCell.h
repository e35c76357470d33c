#pragma once

#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/cells/TableViewCell.h"

#include <QLabel>
#include <QPointer>

namespace kuldar {


// A row of the CSV download popup: a check box and the name of a kind of sensor data, blue while
// checked. The check state is the popup's; the cell only shows it.
class CSVTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("csvCell");
    static constexpr int checkboxSide = 24;
    static constexpr int horizontalInset = 24;

    explicit CSVTableViewCell(QWidget* parent = nullptr);

    ImageView* checkboxImageView() const { return checkboxImageView_; }
    QLabel* dataTypeLabel() const { return dataTypeLabel_; }

    void updateCell(bool checked);

private:
    QPointer<ImageView> checkboxImageView_;
    QPointer<QLabel> dataTypeLabel_;
};

}  // namespace kuldar
