#include "app/classes/signin/RurorivadStudentListViewController.h"

#include "app/classes/signin/StudentCell.h"
#include "app/platform/StringTable.h"
#include "app/ui/screens/ThemeManager.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/TableView.h"

#include <QVBoxLayout>

namespace kuldar {

RurorivadStudentListViewController::RurorivadStudentListViewController(QWidget* parent)
    : AppViewController(parent), tableView_(new TableView(this)) {
    setObjectName(QStringLiteral("RurorivadStudentListViewController"));
    setTitle(localized(QStringLiteral("Choose Your Name")));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(tableView_);
    tableView_->registerClass<StudentCell>(StudentCell::reuseIdentifier);
}

// Its stack loads it as it is made, before the sign-in screen hands it the rows: the first pair
// reaches the table whenever it comes; a later one only replaces the stored pair.
void RurorivadStudentListViewController::configure(TableViewDataSource* dataSource, TableViewDelegate* delegate) {
    const bool first = !configured_;
    configured_ = true;
    dataSource_ = dataSource;
    delegate_ = delegate;
    if (first && isViewLoaded()) connectTable();
}

void RurorivadStudentListViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    if (configured_) connectTable();
}

void RurorivadStudentListViewController::connectTable() {
    tableView_->setDataSource(dataSource_);
    tableView_->setDelegate(delegate_);
    tableView_->reloadData();
}

// The back button closes the list and leaves the choice as it was; set once the list is in its
// stack.
void RurorivadStudentListViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    if (backButtonSet_) return;
    backButtonSet_ = true;
    ThemeManager::setBackButtonWithImageName(QStringLiteral("back_onboarding"), navigationController(), this,
                                             TrovColor::quevBlue().toQColor());
}

}  // namespace kuldar
