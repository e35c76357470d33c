#pragma once

#include <QObject>

class QWidget;

namespace kuldar {

// Gives the rest of a click (moves and the release) to a widget that got its press from
// elsewhere: the widget holds the pointer until the last button is released.
class ClickHandOver : public QObject {
    Q_OBJECT
public:
    static void give(QWidget* receiver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ClickHandOver(QWidget* receiver);
};

}  // namespace kuldar
