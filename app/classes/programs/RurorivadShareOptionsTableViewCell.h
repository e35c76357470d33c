/*
 * Declares a table cell that pairs a label with a check image and keeps its own on/off state,
 * changed through setSelected, for a table to reuse under reuseIdentifier.
 */
#pragma once

#include "app/ui/kit/cells/TableViewCell.h"
#include "app/ui/kit/views/ImageView.h"

#include <QLabel>
#include <QPointer>

namespace kuldar {

// One row of the share-options sheet: its text and a check mark that follows the row's state.
class RurorivadShareOptionsTableViewCell : public TableViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("RurorivadShareOptions");
    static inline const QString checkedImageName = QStringLiteral("answer_checked");
    static inline const QString uncheckedImageName = QStringLiteral("answer_unchecked");
    static constexpr int checkmarkSide = 24;

    explicit RurorivadShareOptionsTableViewCell(QWidget* parent = nullptr);

    QLabel* label() const { return label_; }
    ImageView* checkmarkImageView() const { return checkmarkImageView_; }
    bool isSelected() const { return selected_; }
    void setSelected(bool selected, bool animated);

private:
    // Both widgets belong to the content view; a QPointer owns nothing and turns null if its
    // widget is destroyed.
    QPointer<QLabel> label_;
    QPointer<ImageView> checkmarkImageView_;
    bool selected_ = false;
};

}  // namespace kuldar
