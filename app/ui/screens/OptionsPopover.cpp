/*
 * Prepares a settings picker as a popover and gives table cells a plain text label. No pointer to
 * the label is kept: it is found by its object name among the direct children of the cell's
 * content view. Setting the text again therefore reuses the label already there, so a recycled
 * cell does not gather a second one.
 */
#include "app/ui/screens/OptionsPopover.h"

#include "app/ui/screens/SettingOptionsViewController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/cells/TableViewCell.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>

namespace kuldar {

namespace {

// The default content of a plain cell: its text, recoloured when the window's style changes.
const QString defaultLabelName = QStringLiteral("kuldar::DefaultCellLabel");

class DefaultCellLabel : public QLabel {
public:
    explicit DefaultCellLabel(QWidget* parent) : QLabel(parent) {
        setObjectName(defaultLabelName);
        setFont(TrovFont::regularTrovFontOfSize(17));
        setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        recolour();
    }

protected:
    bool event(QEvent* event) override {
        // The colour is worked out again on show, since the style read at construction may no
        // longer hold by then.
        if (ViewTraits::isTraitChange(event) || event->type() == QEvent::Show) recolour();
        return QLabel::event(event);
    }

private:
    void recolour() {
        QPalette colours = palette();
        colours.setColor(QPalette::WindowText, TableView::labelColor(ViewTraits::isDark(this)));
        setPalette(colours);
    }
};

DefaultCellLabel* defaultLabelOf(const TableViewCell& cell) {
    // DefaultCellLabel declares no Q_OBJECT, so the search goes by QLabel and the name. The static
    // cast relies on no other label directly in the content view having that name.
    return static_cast<DefaultCellLabel*>(cell.contentView()->findChild<QLabel*>(defaultLabelName, Qt::FindDirectChildrenOnly));
}

}  // namespace

SettingOptionsViewController* instantiateOptionsPopover(const QString& storyboardIdentifier, QWidget* anchor, int width,
                                                        int height) {
    auto* picker = Storyboard::storyboardNamed(Storyboard::viRedName).instantiateAs<SettingOptionsViewController>(storyboardIdentifier);
    if (!picker) return nullptr;
    picker->setModalPresentationStyle(PresentationStyle::Popover);
    picker->setPopoverSource(anchor);
    picker->setPreferredContentSize(QSize(width, height));
    return picker;
}

void setDefaultCellText(TableViewCell& cell, const QString& text) {
    DefaultCellLabel* label = defaultLabelOf(cell);
    if (!label) {
        label = new DefaultCellLabel(cell.contentView());
        // A box layout already in the content view keeps its own margins; only one made here gets
        // the separator inset at both sides, which lines the text up with the row separators.
        auto* layout = qobject_cast<QBoxLayout*>(cell.contentView()->layout());
        if (!layout) {
            layout = new QHBoxLayout(cell.contentView());
            layout->setContentsMargins(TableView::separatorInset, 0, TableView::separatorInset, 0);
        }
        layout->addWidget(label);
    }
    label->setText(text);
}

QString defaultCellText(const TableViewCell& cell) {
    const DefaultCellLabel* label = defaultLabelOf(cell);
    return label ? label->text() : QString();
}

std::optional<Nib> nibNamedAfterType(const QMetaObject& type) { return Nib::nibWithNibName(ReusableCell::identifierOf(type)); }

}  // namespace kuldar
