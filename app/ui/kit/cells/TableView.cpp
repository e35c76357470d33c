/*
 * Stacks section headers, rows and a footer in one column inside a scrolled content widget.
 * reloadData rebuilds sections_ from the data source and delegate, with cells reused through the
 * pool, and layoutRows then places what is stored. Painting, lookups and selection all read the
 * same stored cells. Each cell has to be a direct child of content_ with the table as its event
 * filter, or its presses are ignored. All rows are made at load, not as they scroll into view, so
 * the cost of a reload grows with the row count.
 */
#include "app/ui/kit/cells/TableView.h"

#include "app/ui/kit/cells/TableViewCell.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace kuldar {

// Paints the background, the pressed row and the separators under the cells, which are its
// children.
class TableView::Content : public QWidget {
public:
    explicit Content(TableView* table) : QWidget(table), table_(table) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), table_->backgroundColor());
        // The cells are painted over this, so the colour shows only where a cell leaves its
        // background unpainted.
        if (table_->pressed_) painter.fillRect(table_->pressed_->geometry(), pressedColor());
        if (table_->separatorStyle_ == SeparatorStyle::None) return;
        painter.setPen(table_->separatorColor());
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        for (const Section& section : std::as_const(table_->sections_)) {
            // The last row of a section gets no line: three rows give lines under rows 0 and 1,
            // and one row gives none.
            for (qsizetype row = 0; row + 1 < section.rows.size(); ++row) {
                const TableViewCell* cell = section.rows[row].cell;
                if (!cell) continue;
                // bottom() is y + height - 1, so the line lies in the cell's own last pixel row: a
                // cell at 44 with height 44 gives 87.
                const int y = cell->geometry().bottom();
                // The inset is on the side where reading starts, so it moves to the right end in a
                // right-to-left layout.
                const int from = rtl ? 0 : separatorInset;
                const int to = rtl ? width() - separatorInset : width();
                painter.drawLine(from, y, to, y);
            }
        }
    }

private:
    QColor pressedColor() const {
        return ViewTraits::isDark(this) ? QColor(0x3A, 0x3A, 0x3C) : QColor(0xD1, 0xD1, 0xD6);
    }

    TableView* table_;
};

TableView::TableView(QWidget* parent) : ScrollView(parent), content_(new Content(this)) {
    // layoutRows sets the content's size itself; a resizable widget would have it overridden by
    // the scroll area.
    setWidgetResizable(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidget(content_);
    applyStyle();
}

TableView::~TableView() = default;

void TableView::setDataSource(TableViewDataSource* dataSource) { dataSource_.set(dataSource); }
void TableView::setDelegate(TableViewDelegate* delegate) { delegate_.set(delegate); }

void TableView::registerClass(const QString& identifier, CellFactory factory) {
    pool_.registerFactory(identifier, std::move(factory));
}

TableViewCell* TableView::dequeueReusableCell(const QString& identifier, const IndexPath&) {
    // The cast is unchecked, so every factory registered here has to make a TableViewCell.
    return static_cast<TableViewCell*>(pool_.dequeue(identifier, content_, this));
}

// The shown cells become reusable; cells the data source does not take again stay hidden.
void TableView::recycleCells() {
    for (const Section& section : std::as_const(sections_))
        for (const Row& row : section.rows) pool_.recycle(row.cell);
}

// The cell learns that it shows pressed, and stops when it no longer does.
void TableView::setPressed(TableViewCell* cell) {
    if (pressed_ == cell) return;
    if (pressed_) pressed_->setHighlighted(false);
    pressed_ = cell;
    if (cell) cell->setHighlighted(true);
    content_->update();
}

int TableView::heightOf(const Row& row, int width) {
    // A fixed height wins over measuring. Otherwise the cell's height for this width is used, or
    // its size hint if its height does not depend on width.
    if (row.height != automaticDimension) return row.height;
    if (!row.cell) return 0;
    return row.cell->hasHeightForWidth() ? row.cell->heightForWidth(width) : row.cell->sizeHint().height();
}

void TableView::reloadData() {
    // Cleared before the cells go back to the pool, so that none is reused while still
    // highlighted.
    setPressed(nullptr);
    // The old cells are returned before the source is asked for rows, so it can get them again at
    // once.
    recycleCells();
    // The old headers are held until the new sections exist, because the delegate may return the
    // same widget again.
    QList<QPointer<QWidget>> oldHeaders;
    for (const Section& section : std::as_const(sections_)) oldHeaders.append(section.header);
    sections_.clear();
    TableViewDataSource* source = dataSource_.get();
    const int sectionCount = source ? std::max(0, source->numberOfSectionsInTableView(*this)) : 0;
    for (int index = 0; index < sectionCount; ++index) {
        Section section;
        if (TableViewDelegate* delegate = delegate_.get()) section.header = delegate->viewForHeaderInSection(*this, index);
        if (section.header) section.header->setParent(content_);
        // Stored before its rows are asked for, so a lookup made from within cellForRowAtIndexPath
        // finds the rows built so far.
        sections_.append(section);
        const int rowCount = std::max(0, source->numberOfRowsInSection(*this, index));
        for (int row = 0; row < rowCount; ++row) sections_.last().rows.append(makeRow(*source, IndexPath{index, row}));
    }
    for (const QPointer<QWidget>& header : std::as_const(oldHeaders)) {
        // A header returned again for any section survives; the others are deleted, so the table
        // owns the headers it is given.
        const bool kept = std::any_of(sections_.cbegin(), sections_.cend(), [&](const Section& s) { return s.header == header; });
        if (header && !kept) header->deleteLater();
    }
    layoutRows();
}

TableView::Row TableView::makeRow(TableViewDataSource& source, const IndexPath& indexPath) {
    Row entry;
    entry.cell = source.cellForRowAtIndexPath(*this, indexPath);
    // A dequeued cell already has this parent and filter. One the source made itself gets both
    // here.
    if (entry.cell && entry.cell->parentWidget() != content_) {
        entry.cell->setParent(content_);
        entry.cell->installEventFilter(this);
    }
    const std::optional<int> height =
        delegate_.get() ? delegate_.get()->heightForRowAtIndexPath(*this, indexPath) : std::nullopt;
    // No delegate, or no answer from it, means the table's rowHeight_.
    entry.height = height.value_or(rowHeight_);
    return entry;
}

void TableView::reloadRowAtIndexPath(const IndexPath& indexPath) {
    TableViewDataSource* source = dataSource_.get();
    if (!source || indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section)) return;
    Row& row = sections_[indexPath.section].rows[indexPath.row];
    if (row.cell == pressed_) setPressed(nullptr);
    // Recycled before the source is asked, so the same cell can come back. It is hidden by this,
    // and layoutRows shows it again.
    pool_.recycle(row.cell);
    row = makeRow(*source, indexPath);
    layoutRows();
}

int TableView::numberOfRowsInSection(int section) const {
    // An unknown section counts as having no rows, so the callers' row check also rejects a bad
    // section.
    return section >= 0 && section < sections_.size() ? int(sections_[section].rows.size()) : 0;
}

TableViewCell* TableView::cellForRowAtIndexPath(const IndexPath& indexPath) const {
    if (indexPath.row < 0 || indexPath.row >= numberOfRowsInSection(indexPath.section)) return nullptr;
    return sections_[indexPath.section].rows[indexPath.row].cell;
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell* cell) const {
    if (!cell) return std::nullopt;
    for (int section = 0; section < sections_.size(); ++section)
        for (int row = 0; row < sections_[section].rows.size(); ++row)
            if (sections_[section].rows[row].cell == cell) return IndexPath{section, row};
    return std::nullopt;
}

QRect TableView::rectForRowAtIndexPath(const IndexPath& indexPath) const {
    const TableViewCell* cell = cellForRowAtIndexPath(indexPath);
    return cell ? cell->geometry() : QRect();
}

void TableView::setTableFooterView(QWidget* footer) {
    if (footer_ == footer) return;
    // The table owns its footer: replacing it, or passing null, deletes the old one.
    if (footer_) footer_->deleteLater();
    footer_ = footer;
    if (footer) {
        footer->setParent(content_);
        footer->show();
    }
    layoutRows();
}

void TableView::setSeparatorStyle(SeparatorStyle style) {
    separatorStyle_ = style;
    content_->update();
}

QColor TableView::backgroundColor(bool dark) { return dark ? QColor(0x1C, 0x1C, 0x1E) : QColor(Qt::white); }

QColor TableView::separatorColor() const {
    return ViewTraits::isDark(this) ? QColor(0x38, 0x38, 0x3A) : QColor(0xC6, 0xC6, 0xC8);
}

QColor TableView::labelColor(bool dark) { return dark ? QColor(Qt::white) : QColor(Qt::black); }

// Rows one under the other across the viewport's width: each section's header at its own
// height, then its rows, then the footer at its own height.
void TableView::layoutRows() {
    const int width = viewport()->width();
    int y = 0;
    for (const Section& section : std::as_const(sections_)) {
        if (section.header) {
            const int height = section.header->sizeHint().height();
            // A widget without a size hint reports -1; the clamp to 0 keeps y from moving
            // backwards.
            section.header->setGeometry(0, y, width, std::max(0, height));
            section.header->show();
            y += std::max(0, height);
        }
        for (const Row& row : section.rows) {
            // A row without a cell takes no room, even if it has a fixed height.
            if (!row.cell) continue;
            const int height = heightOf(row, width);
            row.cell->setGeometry(0, y, width, height);
            row.cell->show();
            y += height;
        }
    }
    if (footer_) {
        // A footer without a valid size hint keeps the height it already has.
        const int height = std::max(0, footer_->sizeHint().isValid() ? footer_->sizeHint().height() : footer_->height());
        footer_->setGeometry(0, y, width, height);
        y += height;
    }
    // The content is at least as tall as the viewport: rows totalling 300 in a viewport of 500
    // give 500, so the background also covers the space below them.
    content_->resize(width, std::max(y, viewport()->height()));
    content_->update();
}

void TableView::applyStyle() {
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, backgroundColor());
    viewport()->setPalette(palette);
    viewport()->setAutoFillBackground(true);
    // The content reads its colours while painting, so a repaint is enough for it; the viewport
    // needs the new palette.
    content_->update();
}

bool TableView::event(QEvent* event) {
    if (ViewTraits::isTraitChange(event) || event->type() == QEvent::Show) applyStyle();
    return ScrollView::event(event);
}

void TableView::resizeEvent(QResizeEvent* event) {
    ScrollView::resizeEvent(event);
    // A new width can change the height of measured rows, so everything below them has to be
    // placed again.
    layoutRows();
}

// A press and a release on the same row select it; the row shows pressed in between.
bool TableView::eventFilter(QObject* watched, QEvent* event) {
    auto* cell = qobject_cast<TableViewCell*>(watched);
    if (!cell || cell->parentWidget() != content_) return ScrollView::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        setPressed(cell);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Qt sends the release to the widget that took the press, even when the pointer has left
        // it, so the position has to be tested.
        const bool inside = cell->rect().contains(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Worked out before setPressed clears pressed_. A reload during the press has cleared it
        // too, so that release selects nothing.
        const bool selected = pressed_ == cell && inside;
        setPressed(nullptr);
        const std::optional<IndexPath> path = indexPathForCell(cell);
        if (selected && path) {
            // The press is already cleared and the path is a local copy, so a reload from within
            // the delegate affects neither.
            if (TableViewDelegate* delegate = delegate_.get()) delegate->didSelectRowAtIndexPath(*this, *path);
        }
        return true;
    }
    return ScrollView::eventFilter(watched, event);
}

}  // namespace kuldar
