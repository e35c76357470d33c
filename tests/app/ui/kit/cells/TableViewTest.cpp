/*
 * Runs a table view against one object that is both its data source and its delegate. Before each
 * test the fixture registers the cell type, attaches that object, shows the table and reloads it,
 * so row geometry and live cells can be read at once. The object counts the cells it was asked for
 * and lists the selected rows, and the cells note their highlight changes; the tests compare these
 * records with what the table did.
 */
#include "tests/app/ui/kit/views/ViewsFixture.h"
#include "tests/support/Click.h"

#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/cells/TableViewCell.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {
namespace {

// A row whose text wraps, so that it needs more height at a smaller width, and which notes the
// table's pressed state.
class WrappingCell : public TableViewCell {
public:
    WrappingCell() {
        label = new QLabel(contentView());
        label->setWordWrap(true);
        auto* layout = new QVBoxLayout(contentView());
        // With no margins the label fills the content view, so heightForWidth() can hand the
        // cell's width straight to the label.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(label);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return label->heightForWidth(width); }
    void setHighlighted(bool highlighted) override { highlights.append(highlighted); }

    QLabel* label;
    QList<bool> highlights;
};

class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    int numberOfRowsInSection(TableView&, int) override { return int(texts.size()); }
    TableViewCell* cellForRowAtIndexPath(TableView& table, const IndexPath& indexPath) override {
        ++made;
        // The cast holds because the fixture registers a factory for "row" that makes WrappingCell
        // objects.
        auto* cell = static_cast<WrappingCell*>(table.dequeueReusableCell("row", indexPath));
        cell->label->setText(texts.at(indexPath.row));
        return cell;
    }
    std::optional<int> heightForRowAtIndexPath(TableView&, const IndexPath& indexPath) override {
        return indexPath.row == 0 ? TableView::automaticDimension : 40;
    }
    void didSelectRowAtIndexPath(TableView&, const IndexPath& indexPath) override { selected.append(indexPath.row); }

    QStringList texts;
    // Counts requests, not new objects: a cell that the table reuses adds one as well.
    int made = 0;
    QList<int> selected;
};

class TableViewTest : public test::ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        rows.texts = {QString("words ").repeated(40).trimmed(), "second", "third"};
        table.registerClass("row", [] { return new WrappingCell; });
        table.setDataSource(&rows);
        table.setDelegate(&rows);
        table.resize(600, 400);
        table.show();
        table.reloadData();
        settle();
    }
    WrappingCell* cellAt(int row) const { return static_cast<WrappingCell*>(table.cellForRowAtIndexPath({0, row})); }

    // Declared before the table and so destroyed after it, since the table is given pointers to
    // this object.
    Rows rows;
    TableView table;
};

TEST_F(TableViewTest, AnAutomaticRowIsAsHighAsItsCellAtTheTablesWidth) {
    const int wide = table.rectForRowAtIndexPath({0, 0}).height();
    EXPECT_EQ(wide, cellAt(0)->heightForWidth(table.viewport()->width()));
    table.resize(200, 400);
    settle();
    EXPECT_GT(table.rectForRowAtIndexPath({0, 0}).height(), wide) << "more lines at a smaller width";
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 1}).height(), 40);
    // QRect::bottom() is the last pixel inside, top + height - 1, so + 1 is the first one below
    // row 0.
    EXPECT_EQ(table.rectForRowAtIndexPath({0, 1}).top(), table.rectForRowAtIndexPath({0, 0}).bottom() + 1);
}

TEST_F(TableViewTest, ReloadingARowAsksForThatRowOnly) {
    TableViewCell* first = cellAt(0);
    TableViewCell* third = cellAt(2);
    // The reload in SetUp() has already asked for cells.
    rows.made = 0;
    rows.texts[1] = "changed";
    table.reloadRowAtIndexPath({0, 1});
    EXPECT_EQ(rows.made, 1);
    EXPECT_EQ(cellAt(1)->label->text(), "changed");
    EXPECT_TRUE(cellAt(1)->isVisible());
    EXPECT_EQ(cellAt(0), first);
    EXPECT_EQ(cellAt(2), third);
    // Row 3 is one past the last of three, and there is no section 1; neither may reach the data
    // source.
    table.reloadRowAtIndexPath({0, 3});
    table.reloadRowAtIndexPath({1, 0});
    EXPECT_EQ(rows.made, 1) << "nothing outside the table";
}

TEST_F(TableViewTest, ARowHearsWhileItShowsPressed) {
    WrappingCell* second = cellAt(1);
    test::clickAt(table, second->mapTo(&table, second->rect().center()));
    settle();
    EXPECT_EQ(second->highlights, (QList<bool>{true, false}));
    EXPECT_EQ(rows.selected, QList<int>{1});
}

}  // namespace
}  // namespace kuldar
