#pragma once

#include "app/ui/screens/SelectableOptionViewController.h"
#include "app/ui/screens/SettingOptionsViewController.h"
#include "app/shell/settings/TargetPlaformOption.h"

#include <QList>

namespace kuldar {

// The server environment picker of the settings screen: Staging, RC, Prod, Dev1, Dev2, Local.
// Picking the stored one stores nothing and reports the empty text; picking another stores it,
// turns the no-user-data mode and its community-tab choice off (they belong to the deployment
// left behind) and reports its title. Either way the popover closes.
class TargetPlatformOptionsViewController : public SettingOptionsViewController, public SelectableOptionViewController {
    Q_OBJECT
public:
    static inline const QString identifier = QStringLiteral("TargetPlatformOptionsViewController");

    explicit TargetPlatformOptionsViewController(QWidget* parent = nullptr);

    // The picker from "ViRed" as a 200 by 350 popover anchored at the view; none when the
    // storyboard gives no picker.
    static TargetPlatformOptionsViewController* createWithAnchorLocation(QWidget* anchor);

    QString storyboardIdentifier() const override { return identifier; }
    const QList<TargetPlaformOption>& targets() const { return targets_; }

    int numberOfRowsInSection(TableView& tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;

private:
    QList<TargetPlaformOption> targets_;
};

}  // namespace kuldar
