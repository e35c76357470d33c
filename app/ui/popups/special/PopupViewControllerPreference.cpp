/*
 * Shows two dependent switches in a table and keeps their state in preferences_, which is both the
 * table's data and the answer given to callers. The rows are created in viewDidLoad, and sizeTable
 * then fits the table's height constraint to them. When a switch changes, its cell calls
 * didPreferenceValueChange, which updates the model, brings the dependent row into line and sends
 * one analytics event. The height is set to zero when the popup leaves and worked out again when
 * it returns.
 */
#include "app/ui/popups/special/PopupViewControllerPreference.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/popups/base/AnimationTitleTopScene.h"
#include "app/ui/popups/base/LayoutConstraint.h"
#include "app/ui/popups/special/PopupPreferenceTableViewCell.h"
#include "app/ui/popups/special/PopupTableView.h"
#include "app/ui/popups/special/PreferenceType.h"
#include "app/ui/popups/special/SceneBands.h"

namespace kuldar {

namespace {
// Must stay equal to the raw value of PreferenceType::disableCommunityActivitiesTab and to the
// second entry built in viewDidLoad.
constexpr int communityRow = 1;
}  // namespace

PopupViewControllerPreference::PopupViewControllerPreference(QWidget* parent) : PopupViewControllerAnimation(parent) {
    auto* table = new PopupTableView(this);
    table->setObjectName(QStringLiteral("tableView"));
    table->setRowHeight(PopupTableView::automaticDimension);
    table->registerCell(PopupPreferenceTableViewCell::reuseIdentifier, [] { return new PopupPreferenceTableViewCell; });
    // Inserted with inset 0, unlike a band set in from the sides, which is why sizeTable measures
    // at the full preferred width.
    SceneBands::insertAbove(*this, buttonContainerView(), table, 0);
    tableViewHeightConstraint_ = LayoutConstraint::height(table, 0);
    setTableView(table);
}

// Makes this popup the data source of the given table. Until viewDidLoad fills preferences_ the
// table is told it has no rows, and a table set later is not measured here.
void PopupViewControllerPreference::setTableView(PopupTableView* tableView) {
    tableView_ = tableView;
    if (tableView) tableView->setDataSource(this);
}

void PopupViewControllerPreference::viewDidLoad() {
    PopupViewControllerAnimation::viewDidLoad();
    // The order is fixed by PreferenceType: row 0 is the mode, row 1 the community tab. The two
    // closing flags are isOn and isEnabled, so both switches start off and only the first can be
    // used.
    preferences_ = {
        {Macros::trovString(QStringLiteral("Enable \"No User Data\" Mode"), QStringLiteral("Enable no user data mode title")),
         Macros::trovString(QStringLiteral("Disables account creation and sign in flows to ensure no user data can be "
                                           "stored locally or shared from this device."),
                            QStringLiteral("No user data mode message")),
         false, true},
        {Macros::trovString(QStringLiteral("Disable Community Activities Tab"),
                            QStringLiteral("Disable Community Activities Tab title")),
         Macros::trovString(QStringLiteral("The Kuldar Quev app has a feature for community published activities "
                                           "created by teachers and parents. You may wish to disable user access to "
                                           "this feature if you have concerns with community generated content."),
                            QStringLiteral("Disable Community Activities Tab message")),
         false, false},
    };
    sizeTable();
}

// The rows as high as their texts need at the card's width.
void PopupViewControllerPreference::sizeTable() {
    // Either pointer may be null, as both are QPointers and setTableView accepts null; the height
    // then stays as it was.
    if (!tableView_ || !tableViewHeightConstraint_) return;
    tableViewHeightConstraint_->setConstant(tableView_->contentHeightForWidth(static_cast<int>(preferredWidth())));
    calculatePreferredContentSize();
}

void PopupViewControllerPreference::viewWillAppear(bool animated) {
    PopupViewControllerAnimation::viewWillAppear(animated);
    sizeTable();  // back from an earlier collapse
}

void PopupViewControllerPreference::willDisappear() {
    // Only the height collapses; preferences_ keeps the user's choices for the next appearance.
    if (tableViewHeightConstraint_) tableViewHeightConstraint_->setConstant(0);
    PopupViewControllerAnimation::willDisappear();
}

void PopupViewControllerPreference::styleDidChange() {
    PopupViewControllerAnimation::styleDidChange();
    if (!tableView_) return;
    // Recolours the existing cells in place, which leaves their switches alone. A row for which
    // the table returns no cell is skipped, and cellForRowAt gives the current colour to cells
    // configured later.
    for (int row = 0; row < tableView_->numberOfRowsInSection(0); ++row)
        if (auto* cell = qobject_cast<PopupPreferenceTableViewCell*>(tableView_->cellForRowAt({0, row})))
            cell->applyTextColor(AnimationTitleTopScene::textColor());
}

// Returns a copy, so later switching does not alter a list already taken. With the mode on and the
// tab switch off it is {true, false}; before viewDidLoad it is empty.
QList<bool> PopupViewControllerPreference::preferenceStates() const {
    QList<bool> states;
    for (const PreferenceModel& preference : preferences_) states.append(preference.isOn);
    return states;
}

int PopupViewControllerPreference::numberOfRowsInSection(PopupTableView&, int) { return int(preferences_.size()); }

TableViewCell* PopupViewControllerPreference::cellForRowAt(PopupTableView& tableView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<PopupPreferenceTableViewCell*>(
        tableView.dequeueReusableCell(PopupPreferenceTableViewCell::reuseIdentifier));
    Q_ASSERT_X(cell, "PopupViewControllerPreference", "the table makes preference cells");
    // A dequeued cell may have served another row, so text, switch state, colour and delegate are
    // all set on each use.
    cell->configureWithPreference(preferences_.at(indexPath.row));
    cell->applyTextColor(AnimationTitleTopScene::textColor());
    cell->setDelegate(this);
    return cell;
}

// Finds the row from the cell, as the cell passes no index. A cell the table does not know, or a
// row beyond the model, changes nothing and reports nothing.
void PopupViewControllerPreference::didPreferenceValueChange(bool isOn, PopupPreferenceTableViewCell* cell) {
    const std::optional<IndexPath> indexPath = tableView_ ? tableView_->indexPathForCell(cell) : std::nullopt;
    if (!indexPath || indexPath->row >= preferences_.size()) return;
    preferences_[indexPath->row].isOn = isOn;
    // The community event is the default; the branch for the mode row replaces it.
    std::optional<QString> eventName = Analytics::word(&EventName::disableCommunityActivitiesTabToggle);
    if (preferenceTypeFromRawValue(indexPath->row) == PreferenceType::noUserDataMode) {
        // The community tab can be disabled only while the mode is on; without the mode it is off.
        PreferenceModel& community = preferences_[communityRow];
        community.isEnabled = isOn;
        // From {true, true}, turning the mode off gives {false, false}. Turning the mode on again
        // only makes the community switch usable and leaves it off.
        if (!isOn) community.isOn = false;
        // The model is changed before the reload, because cellForRowAt configures the cell from
        // it. This forced change sends no event of its own.
        tableView_->reloadRows({IndexPath{0, communityRow}});
        eventName = Analytics::word(&EventName::noUserDataModeToggle);
    }
    const std::optional<QString> value = Analytics::word(isOn ? &PropertyValue::on : &PropertyValue::off);
    // Without a word for the value no event is sent, though the model has already changed. Without
    // a word for the key the event still goes out, with no properties.
    if (!value) return;
    QVariantMap properties;
    if (const std::optional<QString> key = Analytics::word(&PropertyKey::toggleSetting)) properties.insert(*key, *value);
    AnalyticsManager::sharedInstance().trackEvent(eventName, properties);
}

}  // namespace kuldar
