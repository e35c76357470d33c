/*
 * Shows the settings as a single-section table and carries out what the user does in each row.
 * viewDidLoad fills the row list and the option values before it loads the table; after that,
 * itemAt turns an index path into a SettingsItem for the table callbacks. Switch rows end in
 * settingToggled, link and acknowledgements rows start in didSelectRowAtIndexPath, and option rows
 * open a picker whose answer comes back through the callback in showSettingOptionsPopup. That
 * answer updates optionsSelected_, which the cells read when they are built.
 */
#include "app/shell/settings/SettingsViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/home/GettingStartedNotice.h"
#include "app/platform/UnsetAddress.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/Segue.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/UrlOpener.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/core/AppConfigManager.h"
#include "app/foundation/core/SettingConfigHelper.h"
#include "app/foundation/core/SpeechVoiceHelper.h"
#include "app/ui/screens/SettingOptionTableViewCell.h"
#include "app/ui/screens/ThemeManager.h"
#include "app/ui/screens/ThemeOptionsViewController.h"
#include "app/shell/settings/SettingsFooter.h"
#include "app/shell/settings/SettingsViewCellToggle.h"
#include "app/shell/settings/SpeechVoicesViewController.h"
#include "app/shell/settings/TargetPlatformHelper.h"
#include "app/shell/settings/TargetPlatformOptionsViewController.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/controller/ViewControllerNavigationBar.h"
#include "app/ui/kit/inputs/Switch.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "app/ui/popups/services/ManagedFeaturePopupService.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

namespace {

constexpr int footerMargin = 20;

// The managed feature that can force an item's switch.
AppConfigType managedType(SettingsItem item) {
    // The default stands for the text-to-speech switch here, in toggleValue and in
    // settingToggled's last branch. A new switch item needs its own case in these places, or it
    // would act on the text-to-speech setting.
    switch (item) {
    case SettingsItem::gettingStarted: return AppConfigType::GettingStartedToggle;
    case SettingsItem::findMyRobot: return AppConfigType::FindMyRobotToggle;
    default: return AppConfigType::ActivityTTSToggle;
    }
}

// The value in force, which the managed configuration may have decided.
bool toggleValue(SettingsItem item) {
    switch (item) {
    // The helper stores "dismissed", the opposite of what the switch shows, so a stored true reads
    // as off. settingToggled inverts the value again when it writes.
    case SettingsItem::gettingStarted: return !SettingConfigHelper::hasDismissedGettingStarted();
    case SettingsItem::findMyRobot: return SettingConfigHelper::isShowFindMyRobotPopup();
    default: return SettingConfigHelper::isDisplayTextToSpeechControlInActivityStep();
    }
}

// The configured address of a link row and the page it reports.
struct WebLink {
    QString address;
    std::optional<QString> page;
};

// No value means that the item is not a link row; didSelectRowAtIndexPath relies on this to tell
// link rows from the others.
std::optional<WebLink> webLink(SettingsItem item) {
    const WebSites& sites = ConfigManager::sharedInstance().webSites();
    switch (item) {
    case SettingsItem::javascriptWiki: return WebLink{sites.javascriptWikiURL, Analytics::word(&PageName::javascriptWiki)};
    case SettingsItem::blog: return WebLink{sites.blogURL, Analytics::word(&PageName::blog)};
    case SettingsItem::support: return WebLink{sites.troubleshootingURL, Analytics::word(&PageName::troubleshooting)};
    default: return std::nullopt;
    }
}

// Only a web address with a host goes to the browser: the address comes from a file a user can
// edit, and another scheme could start any program.
bool canOpen(const QUrl& url) {
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty();
}


QLabel* makeFooterLabel() {
    auto* label = new QLabel;
    label->setFont(TrovFont::regularTrovFontOfSize(13));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setContentsMargins(TableView::separatorInset, footerMargin, TableView::separatorInset, footerMargin);
    // The palette is changed in a copy and set back, so only the text colour differs from the
    // label's own palette.
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, QColor(0x8E, 0x8E, 0x93));
    label->setPalette(colours);
    return label;
}

}  // namespace

// The table is connected to this object at once, but itemSettings_ stays empty until viewDidLoad,
// so a table that asks earlier is told there are no rows.
SettingsViewController::SettingsViewController(QWidget* parent) : AppViewController(parent), tableView_(new TableView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tableView_);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    // The button's callback holds a QPointer instead of a bare this, so a tap that arrives after
    // the screen is destroyed does nothing.
    QPointer<SettingsViewController> self(this);
    auto* close = BarButtonItem::image(ImageColor::bundledImageNamed(QStringLiteral("close")).pixmap(), [self] {
        if (self) self->closeButtonTapped();
    }, BarButtonItem::Style::Done);
    navigationItem()->setRightItems({close});
}

// Defined here and not in the header because popup_ is a unique_ptr to a type the header only
// declares; deleting it needs the full type, which is included above.
SettingsViewController::~SettingsViewController() = default;

void SettingsViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    setupNavigationBar(*this);
    navigationItem()->setLeftItems({});
    setNavigationBarTitle(*this, localized(QStringLiteral("Settings")));

    appVersionLabel_ = makeFooterLabel();
    appVersionLabel_->setText(SettingsFooter::text());
    tableView_->setTableFooterView(appVersionLabel_);

    // Both must be filled before reloadData below, since the row count comes from itemSettings_
    // and the option cells take their values from optionsSelected_.
    optionsSelected_ = getSavedOptions();
    itemSettings_ = createListSettingItems();
    popup_ = std::make_unique<ManagedFeaturePopupService>(AppConfigManager::shared());

    // Each cell class is registered under the identifier cellForRowAtIndexPath later asks for. A
    // new kind of cell has to be added here before the table loads its rows.
    tableView_->registerClass(SettingsViewCell::cellId(), [] { return ReusableCell::instantiateFromNib<SettingsViewCell>(); });
    tableView_->registerClass(SettingsViewCellToggle::cellId(),
                              [] { return ReusableCell::instantiateFromNib<SettingsViewCellToggle>(); });
    tableView_->registerClass(SettingOptionTableViewCell::cellId(),
                              [] { return ReusableCell::instantiateFromNib<SettingOptionTableViewCell>(); });
    tableView_->reloadData();
}

std::optional<QString> SettingsViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::settings); }

void SettingsViewController::closeButtonTapped() { dismiss(true); }

// This is a snapshot. After loading, a single entry is replaced by reloadAtIndexPath when a picker
// reports a choice; the other entries are not read again.
QMap<SettingsItem, QString> SettingsViewController::getSavedOptions() {
    return {{SettingsItem::theme, ThemeManager::shared().currentThemeName()},
            {SettingsItem::targetPlatform, TargetPlatformHelper::currentTargetPlatformTitle()},
            {SettingsItem::speechVoice, SpeechVoiceHelper::currentSpeechVoiceName()}};
}

// Whether the voice and server environment rows appear is asked once, when the screen loads. The
// list then stays as it is, which keeps an index path captured by an open picker pointing at the
// same item.
QList<SettingsItem> SettingsViewController::createListSettingItems() {
    return SettingsItems::listed(SpeechVoiceHelper::isAvailable(), TargetPlatformHelper::isChoiceListed());
}

std::optional<SettingsItem> SettingsViewController::itemAt(const IndexPath& indexPath) const {
    // Callers get no value for a foreign section or a row outside the list, so each of them can
    // pass on an index path unchecked. With 5 items, rows 0 to 4 are accepted and row 5 is not.
    if (indexPath.section != 0 || indexPath.row < 0 || indexPath.row >= itemSettings_.size()) return std::nullopt;
    return itemSettings_.at(indexPath.row);
}

int SettingsViewController::numberOfRowsInSection(TableView&, int) { return int(itemSettings_.size()); }

TableViewCell* SettingsViewController::cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    const std::optional<SettingsItem> item = itemAt(indexPath);
    if (!item) return nullptr;
    // The identifier chosen for the item decides which class comes back, and the casts below find
    // out which it is. A cell may have served another row before, so its title and value are set
    // anew each time.
    TableViewCell* cell = tableView.dequeueReusableCell(SettingsItems::cellIdentifier(*item), indexPath);
    const QString title = SettingsItems::title(*item);
    if (auto* toggle = qobject_cast<SettingsViewCellToggle*>(cell)) {
        if (toggle->titleLabel()) toggle->titleLabel()->setText(title);
        configToggleCell(toggle, *item);
    } else if (auto* option = qobject_cast<SettingOptionTableViewCell*>(cell)) {
        // The voice's long title takes two lines beside the value box in a narrow drawer.
        if (option->titleLabel()) option->titleLabel()->setWordWrap(true);
        // Taps on the value box reach didTapAtOptionView through this delegate, not through row
        // selection.
        option->setDelegate(this);
        option->setTitle(title, optionsSelected_.value(*item));
    } else if (auto* plain = qobject_cast<SettingsViewCell*>(cell); plain && plain->titleLabel()) {
        plain->titleLabel()->setText(title);
    }
    return cell;
}

// The switch rows are as high as their titles need at the table's width.
std::optional<int> SettingsViewController::heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    const std::optional<SettingsItem> item = itemAt(indexPath);
    // An index path without an item falls through to the fixed height, as the option and link rows
    // do.
    if (item && SettingsItems::cellKind(*item) == SettingsCellKind::toggle) return TableView::automaticDimension;
    return rowHeight;
}

// The table keeps no selection, so there is nothing to deselect: a click selects a row only for
// as long as the button is down.
void SettingsViewController::didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) {
    const std::optional<SettingsItem> item = itemAt(indexPath);
    if (!item) return;
    // The link rows are tried first, then the acknowledgements. Switch and option rows match
    // neither and do nothing here, because their own controls report the user's input.
    if (const std::optional<WebLink> link = webLink(*item)) willOpenBrowserWithLink(link->address, link->page);
    else if (*item == SettingsItem::acknowledgements) segueToViewController(QStringLiteral("Acknowledgements"));
}

SettingsViewCellToggle* SettingsViewController::configToggleCell(SettingsViewCellToggle* cell, SettingsItem item) {
    if (!cell) return cell;
    if (cell->toggle()) cell->toggle()->setOn(toggleValue(item));
    QPointer<SettingsViewCellToggle> weakCell(cell);
    // The item is captured by value and the callback is set at each configuration, so a reused
    // cell reports for the row it now shows. The cell is held weakly, and settingToggled copes
    // with a null one.
    cell->setSettingToggled([this, weakCell, item](bool on) { settingToggled(weakCell, item, on); });
    return cell;
}

void SettingsViewController::settingToggled(SettingsViewCellToggle* cell, SettingsItem item, bool on) {
    // When the popup service answers true, the change is refused: a switch just moved to on (on is
    // true) is set back to false, and nothing is stored, posted or tracked.
    if (popup_ && popup_->showWith(managedType(item))) {
        if (cell && cell->toggle()) cell->toggle()->setOn(!on);
        return;
    }
    if (item == SettingsItem::gettingStarted) {
        // The value is stored before the notification goes out, so an observer that reads the
        // setting in response finds the new one. Switching on stores false and posts 0; switching
        // off stores true and posts 1. This switch sends no analytics event.
        SettingConfigHelper::setHasDismissedGettingStarted(!on);
        NotificationCenter::defaultCenter().post(GettingStartedNotice::name, nullptr,
                                                 {{GettingStartedNotice::hasDismissedGettingStartedKey, on ? 0 : 1}});
        return;
    }
    const auto event = item == SettingsItem::findMyRobot ? &EventName::findMyRobotSettingsToggle
                                                         : &EventName::activityTextToSpeechSettingsToggle;
    const std::optional<QString> key = Analytics::word(&PropertyKey::toggleSetting);
    const std::optional<QString> value = Analytics::word(on ? &PropertyValue::on : &PropertyValue::off);
    QVariantMap properties;
    // The property is added only when both words exist; without them the event is still passed on,
    // with no properties.
    if (key && value) properties.insert(*key, *value);
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(event), properties);
    if (item == SettingsItem::findMyRobot) SettingConfigHelper::setIsShowFindMyRobotPopup(on);
    else SettingConfigHelper::setIsDisplayTextToSpeechControlInActivityStep(on);
}

void SettingsViewController::willOpenBrowserWithLink(const QString& link, const std::optional<QString>& analyticsName) {
    // Strict parsing makes a malformed address invalid instead of repairing it: one with a bare
    // space in its path is refused by canOpen rather than opened with "%20".
    const QUrl url(link, QUrl::StrictMode);
    // The page is reported before the address is checked, so a click counts even when it ends in
    // an alert.
    AnalyticsManager::sharedInstance().trackScreen(analyticsName);
    // Judged by where the opener sends it: a run against the simulated school has pages of its
    // own for the shipped, unset addresses.
    if (!canOpen(url) || UnsetAddress::isUnset(UrlOpener::shared().resolved(url))) {
        showLinkNotAvailable(localized(QStringLiteral("This page has no address in this configuration.")));
        return;
    }
    // The opener can still fail for an address that passed the checks. toDisplayString leaves out
    // a password, so none appears in the alert.
    if (!UrlOpener::shared().open(url))
        showLinkNotAvailable(localizedFormat(QStringLiteral("No web browser could open %@."), {url.toDisplayString()}));
}

GenericAlertViewController* SettingsViewController::linkAlert() const {
    // linkAlert_ becomes null when the alert is destroyed, but a closed alert may still exist for
    // a while. One without a presenting controller therefore counts as gone too.
    return linkAlert_ && linkAlert_->presentingViewController() ? linkAlert_.data() : nullptr;
}

// A row that seems to do nothing when clicked would leave the user clicking again.
void SettingsViewController::showLinkNotAvailable(const QString& message) {
    // While one alert is up, a further one is dropped, so alerts do not pile up and the first
    // message stays.
    if (linkAlert()) return;
    linkAlert_ = GenericAlertViewController::singleButtonAlertControllerWithTitle(
        localized(QStringLiteral("Link Not Available")), message, nullptr,
        AlertAction::actionWithTitle(localized(QStringLiteral("OK")), AlertAction::Default));
    linkAlert_->showFromViewController(this, nullptr);
}

void SettingsViewController::segueToViewController(const QString& screen) {
    if (screen != QLatin1String("Acknowledgements")) return;
    // The title and page name must be set before performSegue, because prepareForSegue reads them
    // from these members.
    vcTitle_ = localized(QStringLiteral("Acknowledgements"));
    vcAnalyticsName_ = Analytics::word(&PageName::acknowledgements);
    performSegue(acknowledgementsSegue);
}

void SettingsViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    AppViewController::prepareForSegue(segue, sender);
    // Only a segue that leads to a drawer is titled and tracked; for any other destination the
    // base class's preparation is all that happens.
    auto* drawer = qobject_cast<DrawerNavigationController*>(segue.destination());
    if (!drawer) return;
    if (ViewController* top = drawer->topViewController()) top->setTitle(vcTitle_);
    AnalyticsManager::sharedInstance().trackScreen(vcAnalyticsName_);
}

void SettingsViewController::didTapAtOptionView(QWidget* optionView, SettingOptionTableViewCell* cell) {
    // The row is looked up from the cell at the time of the tap, as a reused cell may have moved
    // to another row.
    const std::optional<IndexPath> indexPath = tableView_->indexPathForCell(cell);
    const std::optional<SettingsItem> item = indexPath ? itemAt(*indexPath) : std::nullopt;
    if (!item || didShowOptionView_) return;
    // A row without a picker gives null and leaves didShowOptionView_ false, so later taps still
    // work. Once a picker is shown, the flag blocks a second one until the callback in
    // showSettingOptionsPopup clears it.
    if (SettingOptionsViewController* picker = createSettingOptionViewControllerAtRow(*item, optionView)) {
        showSettingOptionsPopup(picker, *indexPath, *item);
        didShowOptionView_ = true;
    }
}

SettingOptionsViewController* SettingsViewController::createSettingOptionViewControllerAtRow(SettingsItem item,
                                                                                            QWidget* anchor) {
    switch (item) {
    case SettingsItem::theme: return ThemeOptionsViewController::createWithAnchorLocation(anchor);
    case SettingsItem::speechVoice: return SpeechVoicesViewController::createWithAnchorLocation(anchor);
    case SettingsItem::targetPlatform: return TargetPlatformOptionsViewController::createWithAnchorLocation(anchor);
    default: return nullptr;
    }
}

void SettingsViewController::showSettingOptionsPopup(SettingOptionsViewController* picker, const IndexPath& indexPath,
                                                     SettingsItem item) {
    QPointer<SettingsViewController> self(this);
    // An empty option means that there is nothing to update, as when the voice already stored is
    // picked again. Otherwise the row is refreshed first, and for the server environment the
    // delegate is told afterwards.
    picker->showBy(this, [self, indexPath, item](const QString& option) {
        if (!self) return;
        if (!option.isEmpty()) {
            self->reloadAtIndexPath(indexPath, option);
            if (item == SettingsItem::targetPlatform) self->willChangePlatformWithRow(item);
        }
        // This stands outside the check for an empty option, since the rows must accept taps again
        // after a picker closes without a change.
        self->didShowOptionView_ = false;
    });
}

void SettingsViewController::reloadAtIndexPath(const IndexPath& indexPath, const QString& text) {
    const std::optional<SettingsItem> item = itemAt(indexPath);
    if (text.isEmpty() || !item) return;
    // The value goes into the map before the row is reloaded, because cellForRowAtIndexPath reads
    // it from there; in the other order the row would show the old text.
    optionsSelected_.insert(*item, text);
    tableView_->reloadRowAtIndexPath(indexPath);
}

void SettingsViewController::willChangePlatformWithRow(SettingsItem) {
    // The delegate is optional and weakly held, so without one the choice simply has no further
    // effect here.
    if (SettingsViewControllerDelegate* target = delegate_.get()) target->willChangeTargetPlatform();
}

}  // namespace kuldar
