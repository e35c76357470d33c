#include "app/ui/kit/views/BaseXibView.h"

#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QEvent>

namespace kuldar {

QString BaseXibView::nibName() const {
    const QString name = QString::fromLatin1(metaObject()->className());
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

void BaseXibView::loadXibOnce() {
    if (loaded_) return;
    loaded_ = true;
    loadXib();
}

// A layout missing from this build leaves the view empty: reported once per view, never fatal.
void BaseXibView::loadXib() {
    const std::optional<Nib> nib = Nib::nibWithNibName(nibName());
    if (!nib) {
        qWarning("No layout is registered for the view %s: it stays empty", qPrintable(nibName()));
        return;
    }
    const QList<QObject*> objects = nib->instantiateWithOwner(this);
    // The view keeps every top-level object of its layout; only the first is shown.
    for (QObject* object : objects) {
        if (!object || object->parent()) continue;
        if (auto* widget = qobject_cast<QWidget*>(object)) widget->setParent(this);
        else object->setParent(this);
    }
    auto* content = objects.isEmpty() ? nullptr : qobject_cast<QWidget*>(objects.front());
    if (!content) {
        qWarning("The layout of the view %s has no view first: it stays empty", qPrintable(nibName()));
        return;
    }
    contentView_ = content;
    content->setParent(this);
    ViewQuadrilateral::makeFullSizeInView(content, this);
    content->show();
}

bool BaseXibView::event(QEvent* event) {
    if (event->type() == QEvent::Polish) loadXibOnce();
    return QWidget::event(event);
}

}  // namespace kuldar
