#pragma once

#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationBar.h"
#include "app/platform/NavigationItem.h"
#include "app/ui/popups/base/LayoutConstraint.h"
#include "app/ui/popups/special/PopupTableView.h"
#include "app/ui/popups/base/PopupViewController.h"
#include "app/ui/kit/cells/IndexPath.h"
#include "app/ui/popups/special/PopupTableViewDataSource.h"
#include "app/ui/popups/special/SensorDataType.h"

#include <QList>
#include <QPointer>

namespace kuldar {

class Error;

// Lets the user pick kinds of the sensor data recorded in one program run and keep them as CSV
// files: a title bar with Close and Share, and one row per recorded kind with a check box. Share
// has the sensor store write one file per checked kind (in the order they were checked) and,
// once all are written, hands the files to the export picker in the order they were finished;
// when any could not be written it says so and offers nothing. The popup stays open beneath the
// picker, its selection kept. Scene "DownloadCSV" of the storyboard "Popups"; the store is
// SensorCsvStore::shared().
class PopupViewControllerDownloadCSV : public PopupViewController, public PopupTableViewDataSource, public PopupTableViewDelegate {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("DownloadCSV");
    static constexpr int rowHeight = 50;

    explicit PopupViewControllerDownloadCSV(QWidget* parent = nullptr);

    NavigationBar* navBar() const { return navBar_; }
    NavigationItem* navBarTitle() const { return navBarTitle_; }
    PopupTableView* tableView() const { return tableView_; }
    LayoutConstraint* tableViewHeightConstraint() const { return tableViewHeightConstraint_; }
    BarButtonItem* shareButton() const { return shareButton_; }
    BarButtonItem* closeButton() const { return closeButton_; }

    qint64 runIndex() const { return runIndex_; }
    const QList<SensorDataType>& dataTypes() const { return dataTypes_; }
    // The checked rows, in the order they were checked.
    const QList<IndexPath>& selectedIndexPath() const { return selectedIndexPath_; }

    // Takes the run and the kinds it recorded; once, before the popup is shown.
    void configureWithRunIndex(qint64 run);

    void pressedShare();
    void pressedClose();

    int numberOfRowsInSection(PopupTableView& tableView, int section) override;
    TableViewCell* cellForRowAt(PopupTableView& tableView, const IndexPath& indexPath) override;
    // Checks or unchecks the row.
    void didSelectRowAt(PopupTableView& tableView, const IndexPath& indexPath) override;

protected:
    void viewWillAppear(bool animated) override;
    void willDisappear() override;
    void styleDidChange() override;

private:
    void sizeTable();
    void updateShareButton();
    void showExportError(const QString& message);

    QPointer<NavigationBar> navBar_;
    QPointer<NavigationItem> navBarTitle_;
    QPointer<PopupTableView> tableView_;
    QPointer<LayoutConstraint> tableViewHeightConstraint_;
    QPointer<BarButtonItem> shareButton_;
    QPointer<BarButtonItem> closeButton_;
    qint64 runIndex_ = 0;
    QList<SensorDataType> dataTypes_;
    QList<IndexPath> selectedIndexPath_;
};

}  // namespace kuldar
