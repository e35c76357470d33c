#pragma once

#include "app/browse/filters/FilterDropdownViewControllerDelegate.h"
#include "app/ui/kit/cells/TableViewDataSource.h"
#include "app/ui/kit/cells/TableViewDelegate.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/popups/presentation/ModalViewController.h"

namespace kuldar {

class SolidButton;
class TableView;

// The values of one dropdown of the filter screen, one row each in the given order. A tapped row
// picks its value; "Clear Selection" (shown only while the dropdown has a choice) clears it;
// Cancel does nothing. Each closes the list.
class FilterDropdownViewController : public ModalViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("CollectionViews");
    static inline const QString sceneIdentifier = QStringLiteral("FilterDropdownViewController");
    static constexpr int rowHeight = 50;

    explicit FilterDropdownViewController(QWidget* parent = nullptr);

    void setupWith(const QList<FilterByModel>& options, bool selection);
    void setDelegate(FilterDropdownViewControllerDelegate* delegate) { delegate_.set(delegate); }
    const QList<FilterByModel>& filterOptionsDataSource() const { return filterOptionsDataSource_; }
    bool shouldShowClearSelectionButton() const { return shouldShowClearSelectionButton_; }

    TableView* tableView() const { return tableView_; }
    SolidButton* clearSelectionButton() const { return clearSelectionButton_; }
    SolidButton* cancelButton() const { return cancelButton_; }

    int numberOfRowsInSection(TableView& tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    void clearSelectionTapped();

private:
    QList<FilterByModel> filterOptionsDataSource_;
    bool shouldShowClearSelectionButton_ = false;
    WeakDelegate<FilterDropdownViewControllerDelegate> delegate_;
    TableView* tableView_ = nullptr;
    SolidButton* clearSelectionButton_ = nullptr;
    SolidButton* cancelButton_ = nullptr;
};

}  // namespace kuldar
