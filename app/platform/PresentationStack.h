#pragma once

#include "app/platform/PresentationStyle.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace kuldar {

class PresentationController;
class TransitionContext;
class ViewController;
class Window;

// The screens presented over one window, bottom to top, each in a container widget of its own
// laid over the window (or over its presenting context). One transition runs at a time: a new
// presentation or dismissal first finishes the one under way. Screens may ask for presentations
// and dismissals from their own appearance hooks while one is under way: a dismissal already
// under way is not started again (its completion waits for it), and a presentation waits until
// the stack has settled, then goes over the screen that stays.
class PresentationStack : public QObject {
    Q_OBJECT
public:
    using Completion = std::function<void()>;

    explicit PresentationStack(Window* window);
    ~PresentationStack() override;

    void present(ViewController* source, ViewController* presented, bool animated, Completion completion);
    void dismiss(ViewController* source, bool animated, Completion completion);

    // The presented screens, bottom to top.
    QList<ViewController*> presentedControllers() const;
    // Those the user can see: everything above the topmost full-window presentation.
    QList<ViewController*> visibleControllers() const;
    bool coversRoot() const;
    void finishRunningTransition();
    // Escape: the topmost presentation does what a click outside it does; false when it takes
    // no such clicks (or there is none).
    bool clickOutsideTop();
    // Escape: the topmost presentation does what a click outside it does, else its screen takes
    // the key when it is EscapeClosable; false when neither does.
    bool escapeTop();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry;

    Entry* entryOf(const ViewController* presented) const;
    Entry* topmostRemainingAbove(const Entry& entry) const;
    ViewController* remainingPresenter(ViewController* presenter) const;
    void deferPresentation(ViewController* source, ViewController* presented, bool animated, Completion completion);
    void endSettling();
    ViewController* presenterFor(ViewController* source, PresentationStyle style) const;
    QWidget* contextFor(ViewController* presenter, PresentationStyle style) const;
    void placeContainer(Entry& entry);
    void finishPresenting(Entry* entry, bool completed, Completion completion);
    void takeKeyboard(ViewController* presented);
    void dismissEntry(Entry* entry, bool animated, Completion completion);
    std::shared_ptr<TransitionContext> beginDismissal(Entry& entry, bool animated, Completion completion);
    void finishDismissing(Entry* entry, Completion completion);
    void endDismissal(Entry& entry);
    std::unique_ptr<Entry> takeEntry(Entry* entry);

    Window* window_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::shared_ptr<TransitionContext> running_;
    // Depth of the dismissal steps on the call stack, and the presentations asked for meanwhile.
    int settling_ = 0;
    std::vector<std::function<void()>> deferred_;
};

}  // namespace kuldar
