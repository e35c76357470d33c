#pragma once

#include "app/ui/screens/SelectableOptionViewController.h"
#include "app/ui/screens/SettingOptionsViewController.h"
#include "app/ui/screens/ThemeOption.h"

#include <QList>

namespace kuldar {

// The theme picker of the settings screen: the three options, in order, unmarked. Picking the
// current one stores nothing and reports the empty text; picking another stores it, restyles
// every window at once and reports its title. Either way the popover closes.
class ThemeOptionsViewController : public SettingOptionsViewController, public SelectableOptionViewController {
    Q_OBJECT
public:
    static inline const QString identifier = QStringLiteral("ThemeOptionsViewController");

    explicit ThemeOptionsViewController(QWidget* parent = nullptr);

    // The picker from "ViRed" as a 200 by 350 popover anchored at the view; none when the
    // storyboard gives no picker.
    static ThemeOptionsViewController* createWithAnchorLocation(QWidget* anchor);

    QString storyboardIdentifier() const override { return identifier; }
    const QList<ThemeOption>& themes() const { return themes_; }

    int numberOfRowsInSection(TableView& tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;

private:
    QList<ThemeOption> themes_;
};

}  // namespace kuldar
