#pragma once

#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/cells/TableViewDataSource.h"
#include "app/ui/kit/cells/TableViewDelegate.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace kuldar {

class TableView;

// The base of the settings' option pickers: a popover holding one table (its own data source and
// delegate) that reports one text to its opener each time it disappears. A picker sets `option`
// before it dismisses itself; the empty text (the default, also when the user clicks outside the
// popover) means that nothing changed. Pickers override the row count and call the base's cell
// operation before filling the cell (setDefaultCellText).
class SettingOptionsViewController : public AppViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    using Completion = std::function<void(const QString& option)>;

    static inline const QString optionCellIdentifier = QStringLiteral("OptionTableViewCell");

    explicit SettingOptionsViewController(QWidget* parent = nullptr);

    TableView* tableView() const { return tableView_; }
    QString option() const { return option_; }
    void setOption(const QString& option) { option_ = option; }
    bool hasCompletion() const { return bool(completion_); }

    // Keeps the completion (replacing an earlier one) and has `presenter` present the picker,
    // animated.
    void showBy(ViewController* presenter, Completion completion);

    int numberOfRowsInSection(TableView& tableView, int section) override;
    // A plain cell of "OptionTableViewCell", as it comes.
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;

protected:
    // Registers the plain cell under "OptionTableViewCell" and ends the table at its last row.
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

private:
    TableView* tableView_;
    QString option_;
    Completion completion_;
};

}  // namespace kuldar
