/*
 * Runs a popover table from its set-up to its final report. The constructor makes this object the
 * table's data source and delegate, and viewDidLoad registers the cell class before the first
 * reload, because rows are dequeued under that identifier. The completion is stored before
 * presenting and gets the option text when the view has disappeared.
 */
#include "app/ui/screens/SettingOptionsViewController.h"

#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/cells/TableViewCell.h"

#include <QVBoxLayout>

namespace kuldar {

SettingOptionsViewController::SettingOptionsViewController(QWidget* parent)
    : AppViewController(parent), tableView_(new TableView(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tableView_);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
}

void SettingOptionsViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    tableView_->registerClass<TableViewCell>(optionCellIdentifier);
    auto* footer = new QWidget;
    footer->setFixedSize(0, 0);
    tableView_->setTableFooterView(footer);
    tableView_->reloadData();
}

void SettingOptionsViewController::showBy(ViewController* presenter, Completion completion) {
    completion_ = std::move(completion);
    // Without a presenter the completion is still kept, but nothing is shown.
    if (presenter) presenter->present(this, true);
}

void SettingOptionsViewController::viewDidDisappear(bool animated) {
    AppViewController::viewDidDisappear(animated);
    if (completion_) completion_(option_);
}

// No rows here: a picker that does not override this shows an empty table.
int SettingOptionsViewController::numberOfRowsInSection(TableView&, int) { return 0; }

TableViewCell* SettingOptionsViewController::cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) {
    return tableView.dequeueReusableCell(optionCellIdentifier, indexPath);
}

}  // namespace kuldar
