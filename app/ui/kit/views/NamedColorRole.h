#pragma once

#include <QObject>
#include <QPalette>
#include <QString>

class QWidget;

namespace kuldar {

// Keeps one colour role of a view in a named colour of the bundle's colour table, for the view's
// light or dark style: set at once, again when the view is shown and whenever its window's style
// changes. A Window role also makes the view fill its background. Owned by the view.
class NamedColorRole : public QObject {
    Q_OBJECT
public:
    static void follow(QWidget* view, QPalette::ColorRole role, const QString& colorName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NamedColorRole(QWidget* view, QPalette::ColorRole role, QString colorName);
    void apply();

    QWidget* view_;
    QPalette::ColorRole role_;
    QString colorName_;
};

}  // namespace kuldar
