#pragma once

#include "app/platform/GestureRecognizerGroup.h"
#include "app/platform/TapGestureRecognizer.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace kuldar {

// A tap recognizer on a view whose children draw it (a card, a stack of pictures): the view's
// presses, moves and releases, and those its labels and pictures pass up to it, go to a tap
// recognizer whose action runs once a tap lifts. A child that takes clicks itself (a button)
// keeps them. Owned by the view it watches. Main thread only.
class TapArea : public QObject {
    Q_OBJECT
public:
    TapArea(QWidget* view, std::function<void()> action);

    QWidget* view() const { return view_; }
    const TapGestureRecognizer& recognizer() const { return tap_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> view_;
    TapGestureRecognizer tap_;
    GestureRecognizerGroup touches_;
};

}  // namespace kuldar
