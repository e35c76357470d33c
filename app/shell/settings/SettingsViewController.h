#pragma once

#include "app/ui/screens/AppViewController.h"
#include "app/ui/screens/SettingOptionTableViewCellDelegate.h"
#include "app/shell/settings/SettingsItem.h"
#include "app/shell/settings/SettingsViewControllerDelegate.h"
#include "app/ui/kit/cells/TableViewDataSource.h"
#include "app/ui/kit/cells/TableViewDelegate.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QList>
#include <QMap>
#include <QPointer>

#include <memory>
#include <optional>

class QLabel;

namespace kuldar {

class GenericAlertViewController;
class ManagedFeaturePopupService;
class SettingOptionsViewController;
class SettingsViewCellToggle;
class TableView;

// The application's settings, one row per setting (SettingsItem): three switches a school's
// device management can force (a forced one shows the managed-feature popup and snaps back), the
// theme and voice pickers, three web pages opened in the browser, the acknowledgements, and the
// server environment in runs started for testing other deployments. A footer names the version,
// the environment and the operating system. It is the top screen of a drawer (the scene
// "Main"/"SettingsNavigation"); whoever opens it may be its delegate.
class SettingsViewController : public AppViewController,
                               public TableViewDataSource,
                               public TableViewDelegate,
                               public SettingOptionTableViewCellDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 60;
    static inline const QString acknowledgementsSegue = QStringLiteral("ScrollingText");

    explicit SettingsViewController(QWidget* parent = nullptr);
    ~SettingsViewController() override;

    SettingsViewControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(SettingsViewControllerDelegate* delegate) { delegate_.set(delegate); }
    TableView* tableView() const { return tableView_; }
    QLabel* appVersionLabel() const { return appVersionLabel_; }
    const QList<SettingsItem>& itemSettings() const { return itemSettings_; }
    const QMap<SettingsItem, QString>& optionsSelected() const { return optionsSelected_; }
    bool didShowOptionView() const { return didShowOptionView_; }
    ManagedFeaturePopupService* popup() const { return popup_.get(); }

    std::optional<QString> analyticsScreenTitle() const override;
    void closeButtonTapped();

    // The values the option rows show: theme, voice and server environment.
    static QMap<SettingsItem, QString> getSavedOptions();
    static QList<SettingsItem> createListSettingItems();

    int numberOfRowsInSection(TableView& tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    std::optional<int> heightForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;

    SettingsViewCellToggle* configToggleCell(SettingsViewCellToggle* cell, SettingsItem item);
    // Reports the page and opens the address in the user's browser when it is a web address;
    // an address left unset, or one no browser opened, is answered with an alert.
    void willOpenBrowserWithLink(const QString& link, const std::optional<QString>& analyticsName);
    // That alert while it is up.
    GenericAlertViewController* linkAlert() const;
    // "Acknowledgements" (the only screen a row opens): its drawer, titled.
    void segueToViewController(const QString& screen);
    void prepareForSegue(Segue& segue, const QVariant& sender) override;

    void didTapAtOptionView(QWidget* optionView, SettingOptionTableViewCell* cell) override;
    static SettingOptionsViewController* createSettingOptionViewControllerAtRow(SettingsItem item, QWidget* anchor);
    void showSettingOptionsPopup(SettingOptionsViewController* picker, const IndexPath& indexPath, SettingsItem item);
    void reloadAtIndexPath(const IndexPath& indexPath, const QString& text);
    void willChangePlatformWithRow(SettingsItem item);

protected:
    void viewDidLoad() override;

private:
    std::optional<SettingsItem> itemAt(const IndexPath& indexPath) const;
    void settingToggled(SettingsViewCellToggle* cell, SettingsItem item, bool on);
    void showLinkNotAvailable(const QString& message);

    WeakDelegate<SettingsViewControllerDelegate> delegate_;
    TableView* tableView_;
    QPointer<QLabel> appVersionLabel_;
    QList<SettingsItem> itemSettings_;
    QMap<SettingsItem, QString> optionsSelected_;
    bool didShowOptionView_ = false;
    std::unique_ptr<ManagedFeaturePopupService> popup_;
    QString vcTitle_;
    std::optional<QString> vcAnalyticsName_;
    QPointer<GenericAlertViewController> linkAlert_;
};

}  // namespace kuldar
