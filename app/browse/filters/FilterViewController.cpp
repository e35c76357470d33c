/*
 * Builds a three-section grid from a list's options and keeps the user's choices in a separate
 * filter. The options in filterModel_ decide which rows exist, and the choices in filter_ decide
 * which of them look chosen. Loading fills filter_ from the options' selectedFilter, so the
 * options have to be set first. Cells report taps through the delegate methods, which change
 * filter_, and some of these then reload the grid so that its cells are configured afresh.
 * Applying checks the connection, copies filter_ and calls the delegate from the dismissal's
 * completion; cancelling dismisses without that call.
 */
#include "app/browse/filters/FilterViewController.h"

#include "app/browse/filters/FilterByCell.h"
#include "app/browse/filters/FilterByDropdownCell.h"
#include "app/browse/filters/FilterDropdownViewController.h"
#include "app/browse/filters/FilterProgramTypeCell.h"
#include "app/browse/filters/FilterRobotCell.h"
#include "app/browse/filters/FilterSelectedDelegate.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringTable.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/ButtonCell.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace kuldar {

namespace {

// Taken once from the grid's width, so it is a total and not an amount per side: a grid 400 wide
// gets cells 380 wide.
constexpr int sideRoom = 20;
constexpr int pillHeight = 40;
constexpr int dropdownListWidth = 300;
constexpr int dropdownListMaximumHeight = 420;
const QString buttonCellIdentifier = QStringLiteral("buttonCell");

// Filled gives a blue body, a white title and no border; otherwise the body stays empty, and a
// border of 1 with a blue title carries the shape. The radius is derived from the fixed height, 40
// / 2.0 = 20, which keeps the ends half round if that height changes.
SolidButton* pill(const QString& title, bool filled, QWidget* parent) {
    auto* button = new SolidButton(parent);
    const QColor blue = TrovColor::quevBlue();
    button->setTitle(title);
    button->setTitleFont(TrovFont::boldTitleTrovFontOfSize(17));
    button->setFixedHeight(pillHeight);
    button->setCornerRadius(pillHeight / 2.0);
    button->setFillColor(filled ? std::optional<QColor>(blue) : std::nullopt);
    button->setBorderColor(blue);
    button->setBorderWidth(filled ? 0 : 1);
    button->setTitleColor(filled ? QColor(Qt::white) : blue);
    return button;
}

}  // namespace

// Only the frame and the two buttons are made here. The grid gets its cells and data source in
// viewDidLoad, which leaves the caller room to set the options in between.
FilterViewController::FilterViewController(QWidget* parent) : ModalViewController(parent) {
    setObjectName(sceneIdentifier);
    setAutoFillBackground(true);
    ViewQuadrilateral::makeRounded(this, 4);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 10, 0, 12);
    layout->setSpacing(10);
    filterCollectionView_ = new CollectionView(this);
    filterCollectionView_->setObjectName(QStringLiteral("filterCollectionView"));
    // The stretch of 1 gives the grid the height that the button row does not need.
    layout->addWidget(filterCollectionView_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(15, 0, 15, 0);
    buttons->setSpacing(12);
    cancelButton_ = pill(localized(QStringLiteral("Cancel")), false, this);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    applyButton_ = pill(localized(QStringLiteral("Apply")), true, this);
    applyButton_->setObjectName(QStringLiteral("applyButton"));
    buttons->addWidget(cancelButton_, 1);
    buttons->addWidget(applyButton_, 1);
    layout->addLayout(buttons);
    connect(cancelButton_, &SolidButton::clicked, this, [this] { cancelTapped(); });
    connect(applyButton_, &SolidButton::clicked, this, [this] { applyTapped(); });
}

double FilterViewController::heightForFilterModel(const FilterModel& model) {
    // The fixed parts are 65, 350 and the final 10; the rest follows the options, with one more
    // row for the clear button when there are dropdowns. Four chips and two dropdowns without the
    // program kind give 65 + 4 * 51 + 350 = 619, then 3 * 51 = 153 more, then 10, so 782.
    double height = 65 + rowHeight * double(model.filterByArray.size()) + 350;
    if (model.programTypeFilterAvailable) height += FilterProgramTypeCell::height;
    if (!model.dropdownFilters.isEmpty()) height += rowHeight * double(model.dropdownFilters.size() + 1);
    return height + 10;
}

void FilterViewController::viewDidLoad() {
    ModalViewController::viewDidLoad();
    // The choices are read from the options once. A setFilterModel call after this point changes
    // the rows on the next reload but not filter_.
    filter_ = FilterModel::initWithFilterModel(filterModel_.selectedFilter.get());
    CollectionView& grid = *filterCollectionView_;
    // The identifiers are registered before the grid gets its data source, because
    // cellForItemAtIndexPath dequeues cells by them.
    grid.registerClass<FilterRobotCell>(FilterRobotCell::reuseIdentifier);
    grid.registerClass<FilterByCell>(FilterByCell::reuseIdentifier);
    grid.registerClass(buttonCellIdentifier, [] { return ReusableCell::instantiateFromNib<ButtonCell>(); });
    grid.registerClass<FilterByDropdownCell>(FilterByDropdownCell::reuseIdentifier);
    grid.registerClass<FilterProgramTypeCell>(FilterProgramTypeCell::reuseIdentifier);
    grid.collectionViewLayout().setMinimumLineSpacing(0);
    grid.setDataSource(this);
    grid.setDelegate(this);
    // Called by hand so that the background is set at loading too, and does not wait for a change
    // of traits.
    traitCollectionDidChange(traitCollection());
    grid.reloadData();
}

void FilterViewController::traitCollectionDidChange(const TraitCollection& previous) {
    ModalViewController::traitCollectionDidChange(previous);
    QPalette colors = palette();
    // When there is no filter background colour, the palette keeps the window colour it had.
    if (const std::optional<TrovColor> background = TrovColor::filterBackgroundColor()) colors.setColor(QPalette::Window, *background);
    setPalette(colors);
}

// A function given to setNetworkCheck takes precedence; an empty one falls through to the shared
// service client.
bool FilterViewController::isOnline() const { return isOnline_ ? isOnline_() : ServerManager::sharedInstance().isOnline(); }

// Values are the same choice only when they are the very value offered.
bool FilterViewController::isChosen(const FilterByModel& value) const { return filter_.filterByArray.contains(value); }

// Drops the choices equal to one of the given values and keeps the others, so passing a dropdown's
// options empties that dropdown.
void FilterViewController::removeChosen(const QList<FilterByModel>& values) {
    filter_.filterByArray.removeIf([&](const FilterByModel& chosen) { return values.contains(chosen); });
}

// The counts, cells and sizes below all rely on this order: section 0 is the program kind and
// robot, 1 the chips, 2 the dropdowns and the clear button.
int FilterViewController::numberOfSectionsInCollectionView(CollectionView&) { return 3; }

// Counts come from the options and not from the choices, so a tap does not add or remove rows.
// Section 2 has one row more than there are dropdowns: three dropdowns give 4 rows, the last for
// the clear button, while no dropdowns give 0 and so no clear button.
int FilterViewController::numberOfItemsInSection(CollectionView&, int section) {
    if (section == 0) return filterModel_.programTypeFilterAvailable ? 2 : 1;
    if (section == 1) return int(filterModel_.filterByArray.size());
    return filterModel_.dropdownFilters.isEmpty() ? 0 : int(filterModel_.dropdownFilters.size()) + 1;
}

CollectionViewCell* FilterViewController::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    if (indexPath.section == 0) return kindOrRobotCell(collectionView, indexPath);
    if (indexPath.section == 2) return dropdownOrClearCell(collectionView, indexPath);
    auto* chip = qobject_cast<FilterByCell*>(collectionView.dequeueReusableCell(FilterByCell::reuseIdentifier, indexPath));
    // The row check keeps at() inside the list; a row beyond it returns the chip unconfigured.
    if (chip && indexPath.row < filterModel_.filterByArray.size()) {
        const FilterByModel& value = filterModel_.filterByArray.at(indexPath.row);
        chip->configure(value, isChosen(value), this);
    }
    return chip;
}

CollectionViewCell* FilterViewController::kindOrRobotCell(CollectionView& collectionView, const IndexPath& indexPath) {
    // The robot's row depends on the options: it is row 1 when the program kind is offered and row
    // 0 when it is not. sizeForItemAtIndexPath repeats this test, and the two have to agree.
    if (filterModel_.programTypeFilterAvailable && indexPath.row == 0) {
        auto* kind = qobject_cast<FilterProgramTypeCell*>(collectionView.dequeueReusableCell(FilterProgramTypeCell::reuseIdentifier, indexPath));
        if (!kind) return nullptr;
        kind->setDelegate(this);
        kind->setShowsVirtualBot(false);
        kind->setVirtualEnv(false);
        kind->configureForProgramTypeSelected(filter_.programType, localized(QStringLiteral("Filter by Program Type")), true);
        return kind;
    }
    auto* robot = qobject_cast<FilterRobotCell*>(collectionView.dequeueReusableCell(FilterRobotCell::reuseIdentifier, indexPath));
    if (!robot) return nullptr;
    robot->setRobotDelegateId(this);
    robot->configureForCellSelected(filter_, localized(QStringLiteral("Filter by Robot")));
    return robot;
}

CollectionViewCell* FilterViewController::dropdownOrClearCell(CollectionView& collectionView, const IndexPath& indexPath) {
    // With two dropdowns, rows 0 and 1 go on to the dropdown cell and row 2 becomes the clear
    // button. Returning here also keeps the at() further down within the list.
    if (indexPath.row >= filterModel_.dropdownFilters.size()) {
        auto* clear = qobject_cast<ButtonCell*>(collectionView.dequeueReusableCell(buttonCellIdentifier, indexPath));
        if (!clear) return nullptr;
        clear->setDelegate(this);
        if (Button* button = clear->button()) button->setTitle(localized(QStringLiteral("Clear All Filters")));
        // buttonPressed recognises the clear button by this pointer, so it is renewed whenever the
        // cell is dequeued; as a QPointer it turns null if the cell is destroyed.
        clearAllFiltersButton_ = clear;
        return clear;
    }
    auto* cell = qobject_cast<FilterByDropdownCell*>(collectionView.dequeueReusableCell(FilterByDropdownCell::reuseIdentifier, indexPath));
    if (!cell) return nullptr;
    const FilterDropdownModel& dropdown = filterModel_.dropdownFilters.at(indexPath.row);
    cell->setDelegate(this);
    cell->initializeWithFilterModel(dropdown);
    std::optional<FilterByModel> chosen;
    // The loop runs to its end, so the last match wins if the filter in force holds several of
    // these options. With no match the cell is handed an empty optional.
    for (const FilterByModel& value : dropdown.filterOptions)
        if (isChosen(value)) chosen = value;
    cell->setSelectedFilter(chosen);
    return cell;
}

std::optional<QSizeF> FilterViewController::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    const double width = collectionView.width() - sideRoom;
    if (indexPath.section != 0) return QSizeF(width, rowHeight);
    const bool kind = filterModel_.programTypeFilterAvailable && indexPath.row == 0;
    return QSizeF(width, kind ? FilterProgramTypeCell::height : FilterRobotCell::cellHeight() - 10);
}

std::optional<EdgeInsets> FilterViewController::insetForSectionAtIndex(CollectionView&, int) { return EdgeInsets{}; }

void FilterViewController::programTypeSelected(const std::optional<QString>& programType, bool virtualEnv) {
    // Choosing the current kind again switches it off. The result is an optional that holds a null
    // QString, not an empty optional, so code reading programType has to expect both forms.
    filter_.programType = programType == filter_.programType ? std::optional<QString>(QString()) : programType;
    filter_.virtualEnv = virtualEnv;
}

// A second report of the same robot clears it: with 7 chosen, 7 leaves none, 9 replaces it, and an
// empty identifier also leaves none. The grid is not reloaded here; the robot cell is configured
// from filter_ on the next reload.
void FilterViewController::robotSelected(std::optional<int> identifier) {
    if (identifier && filter_.robotSelected == qint64(*identifier)) filter_.robotSelected.reset();
    else filter_.robotSelected = identifier ? std::optional<qint64>(*identifier) : std::nullopt;
}

// Works as a toggle, and the reload then redraws chips and dropdowns from the changed choices.
void FilterViewController::filterItemSelected(const FilterByModel& value) {
    if (isChosen(value)) filter_.filterByArray.removeAll(value);
    else filter_.filterByArray.append(value);
    filterCollectionView_->reloadData();
}

void FilterViewController::filterDropdownSelected(Button* button, const QList<FilterByModel>& filters, const std::optional<FilterByModel>& selected) {
    auto* list = SceneRegistry::shared().instantiateAs<FilterDropdownViewController>(FilterDropdownViewController::storyboardName,
                                                                                     FilterDropdownViewController::sceneIdentifier);
    // If the registry yields no list, one is made directly, so the dropdown opens either way.
    if (!list) list = new FilterDropdownViewController;
    const int rows = int(filters.size()) * FilterDropdownViewController::rowHeight;
    // The height is that of the rows plus 2 * 54 + 20 = 128, up to 420. Rows totalling 200 give
    // 328; beyond 292 the limit applies.
    list->setPreferredContentSize(QSize(dropdownListWidth, std::min(dropdownListMaximumHeight, rows + 2 * 54 + 20)));
    if (Macros::isIpad()) {
        list->setModalPresentationStyle(PresentationStyle::Popover);
        list->setPopoverSource(button);
    } else {
        list->setModalPresentationStyle(PresentationStyle::Custom);
    }
    // The list learns whether something is chosen, not which value. Its options and delegate are
    // set before it is presented.
    list->setupWith(filters, selected.has_value());
    list->setDelegate(this);
    present(list, true);
}

// A dropdown holds one value at most: the others of its values go first.
void FilterViewController::filterDropdownWithSelected(const FilterByModel& selected, const QList<FilterByModel>& options) {
    removeChosen(options);
    filterCollectionView_->reloadData();
    // filterItemSelected toggles, so the removal above has to come first: with the option already
    // gone it is appended, even when the user picks the value that was chosen before. Without the
    // removal, that pick would switch it off.
    filterItemSelected(selected);
}

void FilterViewController::filterDropdownSelectionClearedFromOptions(const QList<FilterByModel>& options) {
    removeChosen(options);
    filterCollectionView_->reloadData();
}

// The program kind stays: it is not among the filters this clears.
void FilterViewController::buttonPressed(ButtonCell* cell) {
    // Presses from a cell other than the one last dequeued as the clear button are ignored.
    if (cell != clearAllFiltersButton_) return;
    filter_.filterByArray.clear();
    filter_.robotSelected.reset();
    filterCollectionView_->reloadData();
}

void FilterViewController::applyTapped() {
    // Offline, the screen stays open with its choices intact, so the user can apply again later.
    if (!isOnline()) {
        showError(*this, ServerManager::sharedInstance().errorWithCode(offlineErrorCode));
        return;
    }
    // The list hears of the copy once the card has gone, if it is still there.
    const FilterModel applied = filter_;
    FilterSelectedDelegate* delegate = delegate_.get();
    // A QPointer is null both for a QObject that has been destroyed and for a delegate that never
    // was a QObject. The tracked flag, settled before the dismissal starts, tells the two apart in
    // the completion.
    const QPointer<QObject> delegateObject = dynamic_cast<QObject*>(delegate);
    const bool tracked = delegateObject != nullptr;
    // The completion captures copies and not this, so it does not depend on the screen outliving
    // its dismissal.
    dismiss(true, [applied, delegate, delegateObject, tracked] {
        if (delegate && (!tracked || delegateObject)) delegate->filterSelected(applied);
    });
}

void FilterViewController::cancelTapped() { dismiss(true); }

}  // namespace kuldar
