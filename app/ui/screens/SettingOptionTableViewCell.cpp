/*
 * Builds a settings row in code and turns clicks on its value box into delegate calls. The layout
 * function sets the widgets as the cell's outlets before it calls awakeFromNib, which can only
 * border and watch a box it already has. From then on the cell is the box's event filter, and a
 * press with a matching release leads through optionContentViewTapped to the delegate. The title
 * is recoloured with the light or dark style.
 */
#include "app/ui/screens/SettingOptionTableViewCell.h"

#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>

namespace kuldar {

namespace {

QLabel* labelIn(QWidget* parent, int size, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setFont(TrovFont::regularTrovFontOfSize(size));
    QPalette colours = label->palette();
    colours.setColor(QPalette::WindowText, colour);
    label->setPalette(colours);
    return label;
}

// The title at the leading edge, the value box (at least 150 wide, 32 high) at the trailing one.
QList<QObject*> settingOptionCell(QObject*) {
    auto* cell = new SettingOptionTableViewCell;
    auto* row = new QHBoxLayout(cell->contentView());
    // With 6 points above and below a box at least 32 high, the row needs at least 44.
    row->setContentsMargins(16, 6, 16, 6);
    auto* title = labelIn(cell->contentView(), 17, TableView::labelColor(false));
    auto* box = new QWidget(cell->contentView());
    box->setMinimumSize(150, 32);
    auto* value = labelIn(box, 15, QColor(TrovColor::lightBlueBordered()));
    value->setAlignment(Qt::AlignCenter);
    auto* inBox = new QHBoxLayout(box);
    inBox->setContentsMargins(10, 0, 10, 0);
    inBox->addWidget(value);
    // Stretch 1 gives the title the spare width, which keeps the box at the trailing edge.
    row->addWidget(title, 1);
    row->addWidget(box);
    cell->setTitleLabel(title);
    cell->setOptionLabel(value);
    cell->setOptionContentView(box);
    cell->awakeFromNib();
    return {cell};
}

}  // namespace

void SettingOptionTableViewCell::registerNib() { Nib::registerNib(cellId(), settingOptionCell); }

void SettingOptionTableViewCell::awakeFromNib() {
    TableViewCell::awakeFromNib();
    // A cell made by its constructor alone has no box yet, so it gets neither border nor taps.
    if (!optionContentView_) return;
    ViewQuadrilateral::makeBordered(optionContentView_, 1.0, QColor(TrovColor::lightBlueBordered()));
    ViewQuadrilateral::makeRounded(optionContentView_, 4.0);
    optionContentView_->installEventFilter(this);
}

void SettingOptionTableViewCell::setTitle(const QString& title, const QString& content) {
    // The outlets are QPointers: a label that was not set, or has been deleted, is skipped.
    if (titleLabel_) titleLabel_->setText(title);
    if (optionLabel_) optionLabel_->setText(content);
}

void SettingOptionTableViewCell::optionContentViewTapped() {
    if (SettingOptionTableViewCellDelegate* target = delegate_.get()) target->didTapAtOptionView(optionContentView_, this);
}

// The title reads as the pickers' rows do in either style; the value keeps its blue.
bool SettingOptionTableViewCell::event(QEvent* event) {
    // The layout colours the title for the light style, so Show corrects it when the cell first
    // appears in a dark window.
    if ((ViewTraits::isTraitChange(event) || event->type() == QEvent::Show) && titleLabel_) {
        QPalette colours = titleLabel_->palette();
        colours.setColor(QPalette::WindowText, TableView::labelColor(ViewTraits::isDark(this)));
        titleLabel_->setPalette(colours);
    }
    return TableViewCell::event(event);
}

// A press and a release inside the box are a tap; the box keeps them from the row.
bool SettingOptionTableViewCell::eventFilter(QObject* watched, QEvent* event) {
    if (watched != optionContentView_) return TableViewCell::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        boxPressed_ = static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton;
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto* release = static_cast<QMouseEvent*>(event);
        // Qt sends the release to the widget that took the press even when the pointer has left
        // it, hence the bounds test: with a box 150 wide, a release at x = 160 is no tap.
        const bool tapped = boxPressed_ && release->button() == Qt::LeftButton &&
                            optionContentView_->rect().contains(release->position().toPoint());
        // Cleared before the delegate is called, so that no press is pending whatever the delegate
        // does.
        boxPressed_ = false;
        if (tapped) optionContentViewTapped();
        return true;
    }
    return TableViewCell::eventFilter(watched, event);
}

}  // namespace kuldar
