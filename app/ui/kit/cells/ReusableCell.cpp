#include "app/ui/kit/cells/ReusableCell.h"

#include <QBoxLayout>
#include <QPointer>

namespace kuldar {

// The content view fills the cell through a layout, so the cell asks for the room its content
// asks for (height for width included).
ReusableCell::ReusableCell(QWidget* parent) : QWidget(parent), contentView_(new QWidget(this)) {
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(contentView_);
}

QString ReusableCell::identifierOf(const QMetaObject& cellClass) {
    const QString name = QString::fromLatin1(cellClass.className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

ReusableCell* ReusableCell::instantiateFromNib(const QMetaObject& cellClass) {
    const std::optional<Nib> nib = nibOf(cellClass);
    if (!nib) return nullptr;
    const QList<QObject*> objects = nib->instantiateWithOwner(nullptr);
    QObject* first = objects.value(0);
    if (!first || !first->metaObject()->inherits(&cellClass) || !qobject_cast<ReusableCell*>(first)) {
        qWarning("The layout %s does not make a %s", qPrintable(nib->name()), cellClass.className());
        QList<QPointer<QObject>> held(objects.cbegin(), objects.cend());
        for (const QPointer<QObject>& object : held) {
            if (object && !object->parent()) delete object.data();
        }
        return nullptr;
    }
    for (QObject* object : objects.mid(1)) {
        if (object && !object->parent()) object->setParent(first);
    }
    return static_cast<ReusableCell*>(first);
}

// The layouts run at once, so layoutSubviews sees the children's new frames.
void ReusableCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layout()->setGeometry(rect());
    if (QLayout* content = contentView_->layout()) content->setGeometry(contentView_->rect());
    layoutSubviews();
}

void ReusableCell::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    settleLayouts();
}

// Qt lays out widgets nested in laid-out widgets one level a turn of the event loop, and every
// layout that runs sets its children's geometry again, which Qt takes for a change of their
// picture: a layer above them would be drawn anew at each turn while the cell shows the same
// thing. A cell shown is laid out whole at once instead, the innermost layouts first, until no
// layout has anything left to do; the layout requests still queued then find nothing to do.
void ReusableCell::settleLayouts() {
    QList<QLayout*> layouts;
    if (layout()) layouts.append(layout());
    // Every widget before the widgets inside it.
    for (QWidget* child : findChildren<QWidget*>())
        if (child->layout() && !child->isHidden()) layouts.append(child->layout());
    constexpr int mostRounds = 4;
    for (int round = 0; round < mostRounds; ++round) {
        bool changed = false;
        for (auto it = layouts.crbegin(); it != layouts.crend(); ++it) changed = (*it)->activate() || changed;
        if (!changed) return;
    }
}

}  // namespace kuldar
