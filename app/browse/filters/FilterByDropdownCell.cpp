/*
 * Shows one dropdown as a pill with a caret and hands its values and current choice to the
 * delegate on a click. Title, selected state and caret colour are set together in
 * setSelectedFilter, so they can't disagree.
 */
#include "app/browse/filters/FilterByDropdownCell.h"

#include "app/browse/filters/FilterByCell.h"

#include "app/robot/screens/SelectRobotButton.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTint.h"


namespace kuldar {

namespace {

constexpr int caretSide = 16;
constexpr int caretMargin = 16;

}  // namespace

FilterByDropdownCell::FilterByDropdownCell(QWidget* parent) : CollectionViewCell(parent) {
    filterButton_ = FilterByCell::makeFilterButton(contentView());
    caretImage_ = new ImageView(ImageColor::templateImage(ImageColor::bundledImageNamed(QStringLiteral("filterCaret"))), filterButton_);
    caretImage_->setObjectName(QStringLiteral("caretImage"));
    // The caret lies on top of the pill; clicks on it must fall through to the button.
    caretImage_->setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(filterButton_, &QAbstractButton::clicked, this, [this] {
        // The click leaves the pill's state alone, unlike the chip's; it changes only through
        // setSelectedFilter.
        if (FilterDropdownDelegate* delegate = delegate_.get()) delegate->filterDropdownSelected(filterButton_, filterBy_, selectedFilter_);
    });
}

void FilterByDropdownCell::initializeWithFilterModel(const FilterDropdownModel& dropdown) {
    displayName_ = dropdown.displayName;
    filterBy_ = dropdown.filterOptions;
    // Comes last because it reads displayName_ for the title. It also drops a reused cell's
    // earlier choice, so a choice must be set after this call.
    setSelectedFilter(std::nullopt);
}

void FilterByDropdownCell::setSelectedFilter(const std::optional<FilterByModel>& selected) {
    selectedFilter_ = selected;
    filterButton_->setTitle(selected ? selected->displayName().value_or(QString()) : displayName_);
    filterButton_->setSelected(selected.has_value());
    ViewTint::set(caretImage_, selected ? QColor(Qt::white) : QColor(TrovColor::quevBlue()));
    caretImage_->update();
}

void FilterByDropdownCell::layoutSubviews() {
    ViewQuadrilateral::makeRounded(filterButton_, filterButton_->height() / 2.0);
    // In a pill 120 by 36 the caret sits at x = 120 - 16 - 16 = 88 and y = (36 - 16) / 2 = 10.
    caretImage_->setGeometry(filterButton_->width() - caretMargin - caretSide, (filterButton_->height() - caretSide) / 2, caretSide, caretSide);
}

}  // namespace kuldar
