/*
 * Stacks cells from a data source in a single column, draws the lines between them and turns a
 * press and release into a row selection. Rows load lazily: layout, showing or measuring triggers
 * the first reloadData, which pools the old cells, asks for new ones and places them. The index in
 * rows_ is the row number, so a row without a cell keeps an empty entry. Painting and hit testing
 * both go through rectForRow and so agree with the placed cells.
 */
#include "app/ui/popups/special/PopupTableView.h"

#include "app/ui/kit/cells/TableViewCell.h"
#include "app/ui/popups/special/PopupTableViewDataSource.h"

#include <QMouseEvent>
#include <QPainter>

namespace kuldar {

namespace {
const char* const reuseIdentifierProperty = "reuseIdentifier";
// The rows' content keeps this far from the table's sides; so do the separators.
constexpr int separatorInset = 24;
}  // namespace

// A grey that shows on the light and the dark card alike.
PopupTableView::PopupTableView(QWidget* parent) : QWidget(parent), separatorColor_(128, 128, 128, 70) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// A second registration under the same identifier replaces the factory, but cells already waiting
// in the pool are still handed out first.
void PopupTableView::registerCell(const QString& identifier, CellFactory factory) {
    factories_.insert(identifier, std::move(factory));
}

TableViewCell* PopupTableView::dequeueReusableCell(const QString& identifier) {
    QList<QPointer<TableViewCell>>& waiting = pool_[identifier];
    while (!waiting.isEmpty()) {
        // The pool doesn't keep its cells alive: one destroyed while waiting reads as null here
        // and is passed over.
        if (TableViewCell* cell = waiting.takeLast()) return cell;
    }
    const auto factory = factories_.constFind(identifier);
    if (factory == factories_.constEnd()) return nullptr;
    TableViewCell* cell = (*factory)();
    if (!cell) return nullptr;
    // This mark tells enqueue which pool the cell goes back to; a cell without it is deleted when
    // its row gives it up.
    cell->setProperty(reuseIdentifierProperty, identifier);
    cell->setParent(this);
    // The new cell has no place yet, so it stays hidden until placeRows sets its geometry and
    // shows it.
    cell->hide();
    return cell;
}

void PopupTableView::setRowHeight(int height) {
    rowHeight_ = height;
    placeRows();
}

void PopupTableView::setSeparatorColor(const QColor& color) {
    separatorColor_ = color;
    update();
}

void PopupTableView::enqueue(TableViewCell* cell) {
    if (!cell) return;
    cell->hide();
    const QString identifier = cell->property(reuseIdentifierProperty).toString();
    if (identifier.isEmpty()) cell->deleteLater();  // made by the data source itself: nothing reuses it
    else pool_[identifier].append(cell);
}

// The data source's cell for the row, adopted by the table.
TableViewCell* PopupTableView::takeCell(int row) {
    TableViewCell* cell = dataSource_ ? dataSource_->cellForRowAt(*this, IndexPath{0, row}) : nullptr;
    if (!cell) return nullptr;
    if (cell->parentWidget() != this) cell->setParent(this);
    // The data source may return a cell that still waits in a pool. It must leave the pool, or a
    // later dequeue would give the same cell to a second row.
    for (auto& waiting : pool_) waiting.removeAll(cell);
    return cell;
}

void PopupTableView::reloadData() {
    // Set before the data source is asked, so that a call to layoutIfNeeded from within its
    // answers doesn't start a second load.
    loaded_ = true;
    // The old cells go into the pool first, so the data source can reuse them for the new rows.
    for (const QPointer<TableViewCell>& cell : rows_) enqueue(cell);
    rows_.clear();
    const int count = dataSource_ ? dataSource_->numberOfRowsInSection(*this, 0) : 0;
    for (int row = 0; row < count; ++row) rows_.append(takeCell(row));
    placeRows();
}

void PopupTableView::reloadRows(const QList<IndexPath>& indexPaths) {
    // The row checks below need loaded rows; without this, a table not yet loaded would skip every
    // path.
    layoutIfNeeded();
    for (const IndexPath& indexPath : indexPaths) {
        if (indexPath.section != 0 || indexPath.row < 0 || indexPath.row >= rows_.size()) continue;
        TableViewCell* old = rows_[indexPath.row];
        // The entry is emptied before the refill, so indexPathForCell doesn't find the old cell
        // meanwhile. As the pool hands out its latest cell first, a data source that dequeues the
        // same identifier gets this very cell back to fill again.
        rows_[indexPath.row] = nullptr;
        enqueue(old);
        rows_[indexPath.row] = takeCell(indexPath.row);
    }
    placeRows();
}

void PopupTableView::layoutIfNeeded() {
    if (!loaded_) reloadData();
}

int PopupTableView::numberOfRowsInSection(int section) const { return section == 0 ? int(rows_.size()) : 0; }

TableViewCell* PopupTableView::cellForRowAt(const IndexPath& indexPath) const {
    if (indexPath.section != 0 || indexPath.row < 0 || indexPath.row >= rows_.size()) return nullptr;
    return rows_[indexPath.row];
}

std::optional<IndexPath> PopupTableView::indexPathForCell(const QWidget* cell) const {
    if (!cell) return std::nullopt;
    for (int row = 0; row < rows_.size(); ++row)
        if (rows_[row] == cell) return IndexPath{0, row};
    return std::nullopt;
}

// A fixed height holds even for a row without a cell; with automatic heights such a row takes 0.
int PopupTableView::heightOfRow(int row, int width) const {
    if (rowHeight_ != automaticDimension) return rowHeight_;
    const TableViewCell* cell = row >= 0 && row < rows_.size() ? rows_[row].data() : nullptr;
    if (!cell) return 0;
    return cell->hasHeightForWidth() ? cell->heightForWidth(width) : cell->sizeHint().height();
}

int PopupTableView::contentHeightForWidth(int width) const {
    // Measuring may come before the first layout, so this const method may have to load the rows,
    // which changes the table.
    const_cast<PopupTableView*>(this)->layoutIfNeeded();
    int height = 0;
    for (int row = 0; row < rows_.size(); ++row) height += heightOfRow(row, width);
    return height;
}

// Adds up the rows above: at the default height of 44, row 2 starts at 88 and its bottom() is 131.
QRect PopupTableView::rectForRow(int row) const {
    int top = 0;
    for (int above = 0; above < row; ++above) top += heightOfRow(above, width());
    return QRect(0, top, width(), heightOfRow(row, width()));
}

void PopupTableView::placeRows() {
    int top = 0;
    for (int row = 0; row < rows_.size(); ++row) {
        const int height = heightOfRow(row, width());
        if (TableViewCell* cell = rows_[row]) {
            cell->setGeometry(0, top, width(), height);
            cell->show();
        }
        top += height;
    }
    update();
}

void PopupTableView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutIfNeeded();
    placeRows();
}

void PopupTableView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    layoutIfNeeded();
}

void PopupTableView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(QPen(separatorColor_, 1));
    for (int row = 0; row + 1 < rows_.size(); ++row) {
        // QRect's bottom is the last pixel line inside the row, so a first row 44 high gets its
        // separator at y = 43.
        const int y = rectForRow(row).bottom();
        painter.drawLine(separatorInset, y, width() - separatorInset, y);
    }
}

std::optional<int> PopupTableView::rowAt(const QPoint& point) const {
    for (int row = 0; row < rows_.size(); ++row)
        if (rectForRow(row).contains(point)) return row;
    return std::nullopt;
}

void PopupTableView::mousePressEvent(QMouseEvent* event) {
    // A press with another button clears the remembered row. Accepting the event keeps the press
    // from going on to the parent widget.
    pressedRow_ = event->button() == Qt::LeftButton ? rowAt(event->position().toPoint()) : std::nullopt;
    event->accept();
}

void PopupTableView::mouseReleaseEvent(QMouseEvent* event) {
    // Taken and cleared in one step, so any release ends the press, whether or not it selects a
    // row.
    const std::optional<int> pressed = std::exchange(pressedRow_, std::nullopt);
    // A press on row 1 released on row 2 does nothing, and neither does a release outside the
    // rows, where rowAt gives no value.
    if (event->button() != Qt::LeftButton || !pressed || rowAt(event->position().toPoint()) != pressed) return;
    if (delegate_) delegate_->didSelectRowAt(*this, IndexPath{0, *pressed});
}

}  // namespace kuldar
