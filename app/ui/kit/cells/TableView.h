#pragma once

#include "app/ui/kit/cells/IndexPath.h"
#include "app/ui/kit/cells/ReusableCellPool.h"
#include "app/ui/kit/cells/TableViewDataSource.h"
#include "app/ui/kit/cells/TableViewDelegate.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/kit/views/ScrollView.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace kuldar {

class TableViewCell;

// A scrolling list of rows in sections, one cell per row, with an optional header view per
// section and a footer view under the last row. The rows come from the data source and are all
// made at reloadData() (tables here are short); cells of a reloaded table are kept and handed out
// again by dequeueReusableCell. A thin line separates the rows; the table draws no rows of its
// own below the last one. Background, separators and the cells' default text follow the light
// or dark style of the window. Main thread only.
class TableView : public ScrollView {
    Q_OBJECT
public:
    enum class SeparatorStyle { None, SingleLine };
    using CellFactory = std::function<TableViewCell*()>;

    static constexpr int defaultRowHeight = 44;
    // A row height (the delegate's or the table's) that makes the row as high as its cell needs
    // at the table's width (heightForWidth, else the size hint), again at every width.
    static constexpr int automaticDimension = -1;
    // Separators start this far from the leading edge.
    static constexpr int separatorInset = 16;

    explicit TableView(QWidget* parent = nullptr);
    ~TableView() override;

    // Held weakly (a QObject counts as gone once destroyed).
    void setDataSource(TableViewDataSource* dataSource);
    void setDelegate(TableViewDelegate* delegate);

    // The cells handed out for a reuse identifier; a later registration replaces the earlier.
    void registerClass(const QString& identifier, CellFactory factory);
    template <typename T>
    void registerClass(const QString& identifier) {
        registerClass(identifier, [] { return new T; });
    }
    // A cell kept from the last reload or a new one; none (with a warning) when nothing is
    // registered under the identifier.
    TableViewCell* dequeueReusableCell(const QString& identifier, const IndexPath& indexPath);

    // Asks the data source for everything again and lays the rows out.
    void reloadData();
    // Asks the data source again for that row's cell and height only; nothing outside the table.
    void reloadRowAtIndexPath(const IndexPath& indexPath);
    int numberOfSections() const { return int(sections_.size()); }
    int numberOfRowsInSection(int section) const;
    // The cell shown for the row, none outside the table.
    TableViewCell* cellForRowAtIndexPath(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const TableViewCell* cell) const;
    // The row's frame in the table's content (scrolled) coordinates.
    QRect rectForRowAtIndexPath(const IndexPath& indexPath) const;

    // Taken over by the table; the previous one is deleted.
    QWidget* tableFooterView() const { return footer_; }
    void setTableFooterView(QWidget* footer);

    // The height of rows whose delegate gives none, from the next reload on.
    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int height) { rowHeight_ = height; }
    SeparatorStyle separatorStyle() const { return separatorStyle_; }
    void setSeparatorStyle(SeparatorStyle style);
    // The colours of the current style.
    QColor backgroundColor() const { return backgroundColor(ViewTraits::isDark(this)); }
    static QColor backgroundColor(bool dark);
    QColor separatorColor() const;
    static QColor labelColor(bool dark);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Content;
    struct Row {
        QPointer<TableViewCell> cell;
        int height = defaultRowHeight;
    };
    struct Section {
        QPointer<QWidget> header;
        QList<Row> rows;
    };

    Row makeRow(TableViewDataSource& source, const IndexPath& indexPath);
    void setPressed(TableViewCell* cell);
    static int heightOf(const Row& row, int width);
    void layoutRows();
    void applyStyle();
    void recycleCells();

    WeakDelegate<TableViewDataSource> dataSource_;
    WeakDelegate<TableViewDelegate> delegate_;
    ReusableCellPool pool_;
    QList<Section> sections_;
    Content* content_;
    QPointer<QWidget> footer_;
    QPointer<TableViewCell> pressed_;
    int rowHeight_ = defaultRowHeight;
    SeparatorStyle separatorStyle_ = SeparatorStyle::SingleLine;
};

}  // namespace kuldar
