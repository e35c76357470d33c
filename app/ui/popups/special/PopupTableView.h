#pragma once

#include "app/ui/kit/cells/IndexPath.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace kuldar {

class PopupTableViewDataSource;
class PopupTableViewDelegate;
class TableViewCell;

// The short list of a popup: one section of rows, one cell per row, stacked from the top with a
// thin separator under each row but the last. It asks its data source for the rows when it is
// first laid out (or measured) and again on reloadData; a reloaded row takes a new cell, and the
// cells it gives up wait in a pool for dequeueReusableCell, so a cell may come back for another
// row. A tap on a row (press and release on the same row) goes to the delegate; controls inside
// a cell (a switch) keep their own taps. It never scrolls: its owner makes it as high as its rows.
class PopupTableView : public QWidget {
    Q_OBJECT
public:
    using CellFactory = std::function<TableViewCell*()>;
    // Rows as high as their cells need for the table's width.
    static constexpr int automaticDimension = -1;

    explicit PopupTableView(QWidget* parent = nullptr);

    // Not owned; the owner outlives the table or clears them.
    void setDataSource(PopupTableViewDataSource* dataSource) { dataSource_ = dataSource; }
    void setDelegate(PopupTableViewDelegate* delegate) { delegate_ = delegate; }

    // How cells of an identifier are made when the pool has none.
    void registerCell(const QString& identifier, CellFactory factory);
    // A waiting cell of the identifier, or a new one; none for an identifier never registered.
    TableViewCell* dequeueReusableCell(const QString& identifier);

    int rowHeight() const { return rowHeight_; }
    void setRowHeight(int height);
    void setSeparatorColor(const QColor& color);

    void reloadData();
    // Asks the data source again for the cells of these rows (rows the table lacks are skipped).
    void reloadRows(const QList<IndexPath>& indexPaths);
    // Loads the rows when they were never asked for.
    void layoutIfNeeded();

    int numberOfSections() const { return 1; }
    int numberOfRowsInSection(int section) const;
    // The cell shown for a row, if any.
    TableViewCell* cellForRowAt(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const QWidget* cell) const;
    int heightOfRow(int row, int width) const;
    // The rows' total height at `width`.
    int contentHeightForWidth(int width) const;
    // Where the row lies in the table, as laid out now.
    QRect rectForRow(int row) const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void enqueue(TableViewCell* cell);
    TableViewCell* takeCell(int row);
    void placeRows();
    std::optional<int> rowAt(const QPoint& point) const;

    PopupTableViewDataSource* dataSource_ = nullptr;
    PopupTableViewDelegate* delegate_ = nullptr;
    QHash<QString, CellFactory> factories_;
    QHash<QString, QList<QPointer<TableViewCell>>> pool_;
    QList<QPointer<TableViewCell>> rows_;
    bool loaded_ = false;
    int rowHeight_ = 44;
    QColor separatorColor_;
    std::optional<int> pressedRow_;
};

}  // namespace kuldar
