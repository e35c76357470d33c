/*
 * Builds the filter screen's pill button and runs the toggle chip made of it. A click flips the
 * chip's selected state and passes its stored filter to the delegate, while configure sets the
 * same state without telling anyone. The pill's look comes from a static method, so that other
 * cells can share it without the toggling.
 */
#include "app/browse/filters/FilterByCell.h"

#include "app/browse/filters/FilterButtonGround.h"
#include "app/robot/screens/SelectRobotButton.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QVBoxLayout>

namespace kuldar {

// The pill of the chips and the dropdowns: the blue outline and title, white on the blue when chosen.
SelectRobotButton* FilterByCell::makeFilterButton(QWidget* contentView) {
    auto* layout = new QVBoxLayout(contentView);
    layout->setContentsMargins(0, 4, 0, 4);
    auto* button = new SelectRobotButton(contentView);
    button->setObjectName(QStringLiteral("filterButton"));
    button->setTitleFont(TrovFont::regularTrovFontOfSize(16));
    button->setTintColor(QColor(TrovColor::quevBlue()));
    button->setBorderColor(QColor(TrovColor::quevBlue()));
    button->setTitleColor(QColor(TrovColor::quevBlue()), Button::Normal);
    button->setTitleColor(QColor(Qt::white), Button::Selected);
    ViewLayer::of(button).setMasksToBounds(true);
    // Not leaked: the pill becomes its parent and deletes it.
    new FilterButtonGround(button);
    layout->addWidget(button);
    return button;
}

FilterByCell::FilterByCell(QWidget* parent) : CollectionViewCell(parent) {
    filterButton_ = makeFilterButton(contentView());
    // The chip flips first, so that the owner reads the new state.
    connect(filterButton_, &QAbstractButton::clicked, this, [this] {
        filterButton_->setSelected(!filterButton_->isSelected());
        if (FilterButtonDelegate* delegate = delegate_.get()) delegate->filterItemSelected(filterBy_);
    });
}

void FilterByCell::configure(const FilterByModel& filterBy, bool selected, FilterButtonDelegate* delegate) {
    filterBy_ = filterBy;
    // Value and delegate are replaced together, so a reused chip reports its new filter to its new
    // owner.
    delegate_.set(delegate);
    filterButton_->setTitle(filterBy.displayName().value_or(QString()));
    filterButton_->setSelected(selected);
}

// Half the height makes the ends half circles: a pill 36 high gets a radius of 18.
void FilterByCell::layoutSubviews() { ViewQuadrilateral::makeRounded(filterButton_, filterButton_->height() / 2.0); }

}  // namespace kuldar
