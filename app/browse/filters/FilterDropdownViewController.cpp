/*
 * Lists a dropdown's values in a modal view and reports the outcome to a delegate. setupWith
 * stores the values and reloads the table, which then asks this same object for its rows. Picking
 * a row or clearing tells the delegate first and then dismisses, whereas Cancel only dismisses.
 * The stored list goes along with both reports.
 */
#include "app/browse/filters/FilterDropdownViewController.h"

#include "app/browse/filters/FilterDropdownOptionCell.h"
#include "app/platform/StringTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/views/NamedColorRole.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

namespace {

constexpr double cornerRadius = 10;
constexpr int buttonHeight = 44;

SolidButton* listButton(const QString& title, const QColor& fill, QWidget* parent) {
    auto* button = new SolidButton(parent);
    button->setTitle(title);
    button->setTitleFont(TrovFont::boldTitleTrovFontOfSize(17));
    button->setFixedHeight(buttonHeight);
    button->setFillColor(fill);
    button->setTitleColor(QColor(Qt::white));
    button->setCornerRadius(cornerRadius);
    return button;
}

}  // namespace

FilterDropdownViewController::FilterDropdownViewController(QWidget* parent) : ModalViewController(parent) {
    setObjectName(sceneIdentifier);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    clearSelectionButton_ = listButton(localized(QStringLiteral("Clear Selection")), TrovColor::quevBlue(), this);
    clearSelectionButton_->setObjectName(QStringLiteral("clearSelectionButton"));
    tableView_ = new TableView(this);
    tableView_->setObjectName(QStringLiteral("tableView"));
    tableView_->setRowHeight(rowHeight);
    tableView_->registerClass<FilterDropdownOptionCell>(FilterDropdownOptionCell::reuseIdentifier);
    // The list and the frame round it take the filter screen's background, light or dark.
    NamedColorRole::follow(this, QPalette::Window, QStringLiteral("filterBackgroundColor"));
    NamedColorRole::follow(tableView_, QPalette::Window, QStringLiteral("filterBackgroundColor"));
    ViewQuadrilateral::makeRounded(tableView_, cornerRadius);
    cancelButton_ = listButton(localized(QStringLiteral("Cancel")), TrovColor::quevGray(), this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(clearSelectionButton_);
    // The table alone has a stretch factor, so it takes the spare height between the buttons of
    // fixed height.
    layout->addWidget(tableView_, 1);
    layout->addWidget(cancelButton_);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    connect(clearSelectionButton_, &SolidButton::clicked, this, [this] { clearSelectionTapped(); });
    connect(cancelButton_, &SolidButton::clicked, this, [this] { dismiss(true); });
    // Starts empty with the clear button hidden. It must follow the creation of the button and the
    // table, since setupWith uses both.
    setupWith({}, false);
}

// Without a choice in this dropdown there is nothing to clear: the button takes no room.
void FilterDropdownViewController::setupWith(const QList<FilterByModel>& options, bool selection) {
    filterOptionsDataSource_ = options;
    shouldShowClearSelectionButton_ = selection;
    clearSelectionButton_->setVisible(selection);
    // The reload follows the new list, because the row count and the names are read from it.
    tableView_->reloadData();
}

// The section is ignored: the values form one flat list.
int FilterDropdownViewController::numberOfRowsInSection(TableView&, int) { return int(filterOptionsDataSource_.size()); }

TableViewCell* FilterDropdownViewController::cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<FilterDropdownOptionCell*>(tableView.dequeueReusableCell(FilterDropdownOptionCell::reuseIdentifier, indexPath));
    // A row past the end of the list keeps whatever text its cell had; a value without a name gets
    // an empty text rather than a reused cell's old one.
    if (cell && indexPath.row < filterOptionsDataSource_.size())
        cell->textLabel()->setText(filterOptionsDataSource_.at(indexPath.row).displayName().value_or(QString()));
    // Null if the table hands out a cell of another class, as the cast then fails.
    return cell;
}

void FilterDropdownViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    // With three values only rows 0 to 2 pass; otherwise nothing is reported and the list stays
    // open.
    if (indexPath.row < 0 || indexPath.row >= filterOptionsDataSource_.size()) return;
    // A copy, not a reference: should the delegate call setupWith while it handles the pick, the
    // stored list would be replaced, but this value would live on.
    const FilterByModel picked = filterOptionsDataSource_.at(indexPath.row);
    if (FilterDropdownViewControllerDelegate* delegate = delegate_.get()) delegate->filterDropdownWithSelected(picked, filterOptionsDataSource_);
    dismiss(true);
}

void FilterDropdownViewController::clearSelectionTapped() {
    // No value is passed, only the options, by which the owner can tell whose choice to clear.
    if (FilterDropdownViewControllerDelegate* delegate = delegate_.get()) delegate->filterDropdownSelectionClearedFromOptions(filterOptionsDataSource_);
    dismiss(true);
}

}  // namespace kuldar
