#pragma once

#include "app/browse/filters/FilterButtonDelegate.h"
#include "app/content/filters/FilterByModel.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

namespace kuldar {

class SelectRobotButton;

// A toggle chip of the filter screen: one filter value, selected while it is chosen.
class FilterByCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("filterByCell");

    explicit FilterByCell(QWidget* parent = nullptr);

    void configure(const FilterByModel& filterBy, bool selected, FilterButtonDelegate* delegate);
    // The chip's pill, filling a cell's content view; the dropdown cells use it too.
    static SelectRobotButton* makeFilterButton(QWidget* contentView);
    SelectRobotButton* filterButton() const { return filterButton_; }
    const FilterByModel& filterBy() const { return filterBy_; }

protected:
    void layoutSubviews() override;

private:
    SelectRobotButton* filterButton_ = nullptr;
    FilterByModel filterBy_;
    WeakDelegate<FilterButtonDelegate> delegate_;
};

}  // namespace kuldar
