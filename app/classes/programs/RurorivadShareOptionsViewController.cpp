/*
 * Shows a program's two sharing flags as check rows and writes a flag back when its row is tapped.
 * Drawing a cell copies the program's flag into selected_, and a tap flips that copy, updates the
 * visible cell and passes the new value to optionChanged, which writes it and then calls
 * sharedBlock. The program has to be set before the rows are drawn, or reloadRows called
 * afterwards, for the flags to show.
 */
#include "app/classes/programs/RurorivadShareOptionsViewController.h"

#include "app/classes/programs/RurorivadShareOptionsTableViewCell.h"
#include "app/content/edits/ProgramEdits.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/cells/TableView.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

namespace {

QString rowText(int row) {
    if (row == ProgramEdits::ShareWithTeacher)
        return Macros::trovString(QStringLiteral("Share with my teacher"), QStringLiteral("Share with teachers title"));
    return Macros::trovString(QStringLiteral("Share with my classmates"), QStringLiteral("Share with classmates title"));
}

// Guards the uses of a row as an index into selected_. That array holds two entries and at()
// throws beyond them, so both option values have to be 0 or 1.
bool isOption(int row) { return row == ProgramEdits::ShareWithTeacher || row == ProgramEdits::ShareWithClassmates; }

}  // namespace

RurorivadShareOptionsViewController::RurorivadShareOptionsViewController(QWidget* parent) : ViewController(parent) {
    setObjectName(sceneIdentifier);
    tableView_ = new TableView(this);
    tableView_->setObjectName(QStringLiteral("tableView"));
    tableView_->setRowHeight(rowHeight);
    tableView_->registerClass<RurorivadShareOptionsTableViewCell>(RurorivadShareOptionsTableViewCell::reuseIdentifier);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(tableView_);
    tableView_->setDataSource(this);
    tableView_->setDelegate(this);
}

void RurorivadShareOptionsViewController::setPreferredContentWidth(int width) {
    setPreferredContentSize(QSize(width, rowCount * rowHeight));
}

void RurorivadShareOptionsViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    reloadRows();
}

void RurorivadShareOptionsViewController::viewDidDisappear(bool animated) {
    ViewController::viewDidDisappear(animated);
    // The block is emptied before it runs, so a second disappearance does not run it again.
    if (auto block = std::exchange(dismissedBlock, nullptr)) block();
}

void RurorivadShareOptionsViewController::reloadRows() {
    if (tableView_) tableView_->reloadData();
}

bool RurorivadShareOptionsViewController::isRowSelected(int row) const { return isOption(row) && selected_.at(std::size_t(row)); }

int RurorivadShareOptionsViewController::numberOfRowsInSection(TableView&, int) { return rowCount; }

bool RurorivadShareOptionsViewController::programFlag(int row) const {
    // Without a usable program both options read as off.
    if (!program || program->isInvalidated()) return false;
    return row == ProgramEdits::ShareWithTeacher ? program->sharedWithTeacher() : program->sharedWithClassmates();
}

// Drawing shows the program's flags and writes nothing.
TableViewCell* RurorivadShareOptionsViewController::cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    auto* cell = qobject_cast<RurorivadShareOptionsTableViewCell*>(table.dequeueReusableCell(RurorivadShareOptionsTableViewCell::reuseIdentifier, indexPath));
    if (!cell || !isOption(indexPath.row)) return cell ? static_cast<TableViewCell*>(cell) : new TableViewCell;
    cell->label()->setText(rowText(indexPath.row));
    const bool on = programFlag(indexPath.row);
    // The next tap negates this copy, so it has to match the flag: a program already shared is
    // stored as true, and the tap then writes false.
    selected_.at(std::size_t(indexPath.row)) = on;
    cell->setSelected(on, true);
    return cell;
}

// A tap toggles its row only; the other keeps its state.
void RurorivadShareOptionsViewController::didSelectRowAtIndexPath(TableView& table, const IndexPath& indexPath) {
    if (!isOption(indexPath.row)) {
        optionChanged(indexPath.row, true);
        return;
    }
    const bool on = !selected_.at(std::size_t(indexPath.row));
    selected_.at(std::size_t(indexPath.row)) = on;
    if (auto* cell = qobject_cast<RurorivadShareOptionsTableViewCell*>(table.cellForRowAtIndexPath(indexPath))) cell->setSelected(on, false);
    optionChanged(indexPath.row, on);
}

void RurorivadShareOptionsViewController::optionChanged(int row, bool on) {
    // The flag is written before sharedBlock runs, so the block sees the new value. Without a
    // program nothing is written, yet the block is still called, with a null program.
    if (isOption(row) && program) ProgramEdits::updateSharedWithOption(*program, row, on);
    if (sharedBlock) sharedBlock(program);
}

}  // namespace kuldar
