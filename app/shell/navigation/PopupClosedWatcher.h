#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace kuldar {

// Deletes a popup once it is taken off the screen after it was shown (the popups have no close
// callback of their own, and a dismissed popup made by the factory belongs to nobody), running
// `closed` first when given. It belongs to the popup and goes with it.
class PopupClosedWatcher : public QObject {
public:
    PopupClosedWatcher(QWidget* popup, std::function<void()> closed);
    // For a popup that nobody needs to hear of when it closes.
    static void deleteWhenClosed(QWidget* popup);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> closed_;
    bool shown_ = false;
    bool done_ = false;
};

}  // namespace kuldar
