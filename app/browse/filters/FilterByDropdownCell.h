#pragma once

#include "app/browse/filters/FilterDropdownDelegate.h"
#include "app/content/filters/FilterDropdownModel.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <optional>

namespace kuldar {

class ImageView;
class SelectRobotButton;

// A dropdown button of the filter screen: the chosen value's name on the selected pill, or the
// dropdown's own name; a tap asks the owner to list the values.
class FilterByDropdownCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("filterByDropdownCell");

    explicit FilterByDropdownCell(QWidget* parent = nullptr);

    // Keeps the dropdown's values; nothing chosen.
    void initializeWithFilterModel(const FilterDropdownModel& dropdown);
    // Shows the choice (none: the dropdown's name).
    void setSelectedFilter(const std::optional<FilterByModel>& selected);
    void setDelegate(FilterDropdownDelegate* delegate) { delegate_.set(delegate); }

    SelectRobotButton* filterButton() const { return filterButton_; }
    ImageView* caretImage() const { return caretImage_; }
    const QList<FilterByModel>& filterBy() const { return filterBy_; }
    const std::optional<FilterByModel>& selectedFilter() const { return selectedFilter_; }

protected:
    void layoutSubviews() override;

private:
    SelectRobotButton* filterButton_ = nullptr;
    ImageView* caretImage_ = nullptr;
    QString displayName_;
    QList<FilterByModel> filterBy_;
    std::optional<FilterByModel> selectedFilter_;
    WeakDelegate<FilterDropdownDelegate> delegate_;
};

}  // namespace kuldar
