#pragma once

#include "app/ui/screens/AppViewController.h"

#include <QPointer>

namespace kuldar {

class TableView;
class TableViewDataSource;
class TableViewDelegate;

// The class's learners, from which a student picks their own name. It holds no data: the rows and
// the choice are the sign-in screen's, handed over before the list loads.
class RurorivadStudentListViewController : public AppViewController {
    Q_OBJECT
public:
    explicit RurorivadStudentListViewController(QWidget* parent = nullptr);

    TableView* tableView() const { return tableView_; }
    // Before the list loads; a later call does not reach the table.
    void configure(TableViewDataSource* dataSource, TableViewDelegate* delegate);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;

private:
    void connectTable();

    TableView* tableView_;
    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* delegate_ = nullptr;
    bool configured_ = false;
    bool backButtonSet_ = false;
};

}  // namespace kuldar
