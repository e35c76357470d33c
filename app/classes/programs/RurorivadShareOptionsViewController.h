#pragma once

#include "app/content/records/ProgramModel.h"
#include "app/platform/ViewController.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/cells/TableViewDataSource.h"
#include "app/ui/kit/cells/TableViewDelegate.h"

#include <QPointer>

#include <array>
#include <functional>

namespace kuldar {

// The small sheet on which a class-code learner chooses who may see one of their programs: two
// rows, "Share with my teacher" and "Share with my classmates", each an independent check box.
// A tap turns its row's option on or off, writes the flag on the program at once and then calls
// sharedBlock. Drawing the rows shows the program's flags and changes nothing. The sheet keeps
// the two rows' states itself (the kit's table keeps no selection) and never closes itself.
// Main thread only.
class RurorivadShareOptionsViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    using SharedBlock = std::function<void(const ProgramModelPtr&)>;
    static inline const QString storyboardName = QStringLiteral("Programs");
    static inline const QString sceneIdentifier = QStringLiteral("rurorivadShareOptions");
    static constexpr int rowHeight = 44;
    static constexpr int rowCount = 2;

    explicit RurorivadShareOptionsViewController(QWidget* parent = nullptr);

    TableView* tableView() const { return tableView_; }
    ProgramModelPtr program;
    SharedBlock sharedBlock;
    // Runs once the sheet has left the screen.
    std::function<void()> dismissedBlock;

    // The card's width, two rows high.
    void setPreferredContentWidth(int width);
    // Whether the row's option shows on.
    bool isRowSelected(int row) const;
    // Draws both rows again from the program's flags.
    void reloadRows();

    int numberOfRowsInSection(TableView& tableView, int section) override;
    TableViewCell* cellForRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(TableView& tableView, const IndexPath& indexPath) override;

protected:
    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

private:
    // The row's option set to `on` on the program, then the block.
    void optionChanged(int row, bool on);
    bool programFlag(int row) const;

    QPointer<TableView> tableView_;
    std::array<bool, rowCount> selected_{};
};

}  // namespace kuldar
