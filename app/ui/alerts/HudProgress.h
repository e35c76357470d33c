#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace kuldar {

class ViewController;

// An upload's or a download's progress in a screen's HUD under a fixed text. Reports may come
// from any thread: they are moved to the main queue, and those that arrive there after end() are
// dropped, so a late one cannot bring the HUD back over what followed the work (its end, an
// error, a toast). Copies share the end.
class HudProgress {
public:
    HudProgress(ViewController& screen, QString text);

    // The callback to hand the work; it may be called from any thread.
    std::function<void(double fraction)> callback() const;
    // Main thread: no report shows any more.
    void end() const { *ended_ = true; }

private:
    QPointer<ViewController> screen_;
    QString text_;
    std::shared_ptr<bool> ended_ = std::make_shared<bool>(false);
};

}  // namespace kuldar
