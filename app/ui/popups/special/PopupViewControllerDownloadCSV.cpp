/*
 * Lists a run's sensor data types as rows to tick, exports the ticked ones to CSV files and offers
 * the files in a share menu. The popup is both data source and delegate of its table: taps change
 * selectedIndexPath_, and the rows' check marks and the Share button follow from it. Selected
 * paths are row numbers into dataTypes_, so the two are replaced together and the table reloaded
 * after them. Sharing starts one export per ticked row and waits for their joint result before it
 * shows the menu or an error.
 */
#include "app/ui/popups/special/PopupViewControllerDownloadCSV.h"

#include "app/platform/BarButtonItem.h"
#include "app/platform/Error.h"
#include "app/platform/Futures.h"
#include "app/platform/NavigationBar.h"
#include "app/platform/NavigationItem.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/popups/base/AnimationTitleTopScene.h"
#include "app/ui/popups/base/LayoutConstraint.h"
#include "app/ui/popups/special/CSVTableViewCell.h"
#include "app/ui/popups/special/PopupTableView.h"
#include "app/ui/popups/special/ProgramFileItemProvider.h"
#include "app/ui/popups/special/ShareMenu.h"
#include "app/ui/popups/special/SensorCsvStore.h"

#include <QBoxLayout>

#include <memory>

namespace kuldar {

PopupViewControllerDownloadCSV::PopupViewControllerDownloadCSV(QWidget* parent) : PopupViewController(parent) {
    auto* card = new QVBoxLayout(this);
    card->setContentsMargins(0, 8, 0, 10);
    card->setSpacing(4);
    // The card's size is the popup's to set, never its layout's.
    card->setSizeConstraint(QLayout::SetNoConstraint);

    navBarTitle_ = new NavigationItem(this);
    closeButton_ = BarButtonItem::text(Macros::trovString(QStringLiteral("Close"), QStringLiteral("Close button")),
                                       [this] { pressedClose(); });
    shareButton_ = BarButtonItem::text(Macros::trovString(QStringLiteral("Share"), QStringLiteral("Share button")),
                                       [this] { pressedShare(); }, BarButtonItem::Style::Done);
    navBarTitle_->setLeftItems({closeButton_});
    navBarTitle_->setRightItems({shareButton_});
    navBar_ = new NavigationBar(this);
    navBar_->setObjectName(QStringLiteral("navBar"));
    navBar_->setFixedHeight(NavigationBar::barHeight);
    navBar_->setItems(navBarTitle_, nullptr, {});
    card->addWidget(navBar_);

    tableView_ = new PopupTableView(this);
    tableView_->setObjectName(QStringLiteral("tableView"));
    // The height must be a fixed one, since sizeTable multiplies it by the row count;
    // automaticDimension is -1 and would give a negative height.
    tableView_->setRowHeight(rowHeight);
    tableView_->registerCell(CSVTableViewCell::reuseIdentifier, [] { return new CSVTableViewCell; });
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
    card->addWidget(tableView_);
    // The table starts with no height and gets its real one from sizeTable once rows are known.
    tableViewHeightConstraint_ = LayoutConstraint::height(tableView_, 0);
    card->addStretch(1);
    // Close only closes it.
    setDismissesOnEscape(true);
    // Comes last because it uses the navigation bar and the table. No rows are loaded at this
    // point, so its loop over the cells does nothing yet.
    styleDidChange();
}

// Switches the popup to another run. The selection is cleared before the reload, because its row
// numbers belong to the former list and the new cells read their check marks from it. Without a
// store the list is empty and Share stays disabled.
void PopupViewControllerDownloadCSV::configureWithRunIndex(qint64 run) {
    runIndex_ = run;
    SensorCsvStore* store = SensorCsvStore::shared();
    dataTypes_ = store ? store->sensorDataTypesForRun(run) : QList<SensorDataType>();
    selectedIndexPath_.clear();
    tableView_->reloadData();
    sizeTable();
    updateShareButton();
}

// The table shows every row without scrolling.
void PopupViewControllerDownloadCSV::sizeTable() {
    // The row count is that of the loaded rows, not of dataTypes_, so the table must have loaded
    // before this runs. Three loaded rows make it three row heights tall.
    tableViewHeightConstraint_->setConstant(tableView_->rowHeight() * tableView_->numberOfRowsInSection(0));
    calculatePreferredContentSize();
}

void PopupViewControllerDownloadCSV::viewWillAppear(bool animated) {
    PopupViewController::viewWillAppear(animated);
    // Loads the rows if that hasn't happened yet; otherwise sizeTable would count none and give
    // the table a height of 0.
    tableView_->layoutIfNeeded();
    sizeTable();
    navBarTitle_->setTitle(
        Macros::trovString(QStringLiteral("Download CSV Data"), QStringLiteral("popup title for downloading csv data")));
    updateShareButton();
}

void PopupViewControllerDownloadCSV::willDisappear() {
    // The table collapses while the popup goes away; viewWillAppear sizes it again if the popup
    // returns.
    tableViewHeightConstraint_->setConstant(0);
    PopupViewController::willDisappear();
}

void PopupViewControllerDownloadCSV::styleDidChange() {
    // Works on a copy of the bar's present look, so whatever isn't set here stays as it was.
    NavigationBarAppearance look = navBar_->appearance();
    look.backgroundColor = QColor(Qt::transparent);
    look.titleFont = TrovFont::boldTitleTrovFontOfSize(17);
    look.titleColor = AnimationTitleTopScene::textColor();
    look.itemFont = TrovFont::mediumTrovFontOfSize(17);
    // The items take the tint, never the main bar's item colour, which is meant for its coloured
    // background and would vanish on the card.
    look.itemTitleColor = QColor();
    navBar_->setAppearance(look);
    navBar_->setTintColor(AnimationTitleTopScene::urlColor(interfaceStyle()));
    // The shown cells are updated in place with their present check state, so a change of style
    // keeps the user's selection.
    for (int row = 0; row < tableView_->numberOfRowsInSection(0); ++row)
        if (auto* cell = qobject_cast<CSVTableViewCell*>(tableView_->cellForRowAt({0, row})))
            cell->updateCell(selectedIndexPath_.contains(IndexPath{0, row}));
}

// Share needs at least one ticked row, so this has to follow every change of the selection.
void PopupViewControllerDownloadCSV::updateShareButton() { shareButton_->setEnabled(!selectedIndexPath_.isEmpty()); }

int PopupViewControllerDownloadCSV::numberOfRowsInSection(PopupTableView&, int) { return int(dataTypes_.size()); }

TableViewCell* PopupViewControllerDownloadCSV::cellForRowAt(PopupTableView& tableView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<CSVTableViewCell*>(tableView.dequeueReusableCell(CSVTableViewCell::reuseIdentifier));
    // This fallback cell carries no reuse identifier, so the table deletes it instead of pooling
    // it when the row is reloaded.
    if (!cell) return new CSVTableViewCell;
    // A cell from the pool may still show another row's check mark, so the state is set for
    // unticked rows too.
    cell->updateCell(selectedIndexPath_.contains(indexPath));
    SensorCsvStore* store = SensorCsvStore::shared();
    // The row is within dataTypes_ as long as the table is reloaded whenever that list changes,
    // because the row count comes from the same list.
    cell->dataTypeLabel()->setText(store ? store->csvFilename(dataTypes_.at(indexPath.row)) : QString());
    return cell;
}

// Each tap flips the row: tapping rows 2, 0 and 2 again leaves only row 0 selected. Paths are kept
// in the order of the taps, and the shown cell is updated directly, without a reload.
void PopupViewControllerDownloadCSV::didSelectRowAt(PopupTableView& tableView, const IndexPath& indexPath) {
    const qsizetype at = selectedIndexPath_.indexOf(indexPath);
    const bool checked = at < 0;
    if (checked) selectedIndexPath_.append(indexPath);
    else selectedIndexPath_.removeAt(at);
    if (auto* cell = qobject_cast<CSVTableViewCell*>(tableView.cellForRowAt(indexPath))) cell->updateCell(checked);
    updateShareButton();
}

void PopupViewControllerDownloadCSV::pressedClose() { dismiss(); }

// Each file joins the list as its export finishes, so the picker lists them in that order.
void PopupViewControllerDownloadCSV::pressedShare() {
    SensorCsvStore* store = SensorCsvStore::shared();
    if (!store) return;
    // Shared with the callbacks because they run after this method has returned. With the popup as
    // their context they run in its thread, so the list needs no lock.
    auto items = std::make_shared<QList<ProgramFileItemProvider>>();
    QList<QFuture<bool>> exports;
    for (const IndexPath& indexPath : std::as_const(selectedIndexPath_)) {
        // A path outside the present list is skipped, as dataTypes_.at requires a valid index.
        if (indexPath.row < 0 || indexPath.row >= dataTypes_.size()) continue;
        exports.append(store->exportSensorDataToCSVForSensorClass(dataTypes_.at(indexPath.row), runIndex_)
                           .then(this, [items](const QUrl& url) {
                               // Only a valid URL of a local file becomes an item. An export that
                               // ends with another URL adds nothing, and its step still completes,
                               // so the other files can be shared.
                               if (url.isValid() && url.isLocalFile()) items->append(ProgramFileItemProvider::initWithFileURL(url));
                               return true;
                           }));
    }
    // The menu waits for the combined result, when the callbacks above have filled the list. The
    // handler for Error must come before the one without an argument, which takes any exception
    // and would leave the user without the error's own message. Both stand at the end of the
    // chain, so an exception thrown while the menu is being put together reaches them too.
    Futures::whenAll(exports)
        .then(this,
              [this, items](const QList<bool>&) {
                  QList<std::shared_ptr<const ShareItem>> shared;
                  for (const ProgramFileItemProvider& item : std::as_const(*items)) shared.append(std::make_shared<ProgramFileItemProvider>(item));
                  ShareMenu::present(std::make_shared<ShareMenu>(shared), this);
              })
        .onFailed(this, [this](const Error& error) { showExportError(error.message()); })
        .onFailed(this, [this] { showExportError(QString()); });
}

// Silence would lose the user's request: the reason goes on screen, and the selection stays for
// another try.
void PopupViewControllerDownloadCSV::showExportError(const QString& message) {
    const QString generic =
        Macros::trovString(QStringLiteral("The sensor data could not be exported."), QStringLiteral("CSV export failure"));
    // An empty message, as the last handler passes, gives the general text; otherwise the error's
    // own words are shown.
    ProgressHud::showError(message.isEmpty() ? generic : message);
}

}  // namespace kuldar
