#pragma once

#include "app/platform/CoachMarkView.h"
#include "app/ui/kit/inputs/WeakDelegate.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayViewDelegate.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QMouseEvent;

namespace kuldar {

class AnimationRun;

// The application's coach mark: over a darkened window with a glowing window around one control
// (the coach mark package, CoachMarkView), a title, a text and an optional close button. A click
// on the control closes the coach mark and works the control; a click on the close button closes
// it when the delegate lets the button show; every other click is swallowed.
//
// Made from the layout "ShowcaseOverlayView" (ShowcaseOverlayLayout::registerNib, at start-up).
// A coach mark without a parent deletes itself once it has gone; keep a QPointer to it. One that
// has a parent goes back to it, hidden. Main thread only.
class ShowcaseOverlayView : public QWidget {
    Q_OBJECT
public:
    using DismissHandler = std::function<void()>;
    static inline const QString nibName = QStringLiteral("ShowcaseOverlayView");
    // Draws the application's oval glow; any other type is the package glow of that type.
    static constexpr unsigned ovalHighlightType = 99;
    static constexpr unsigned defaultHighlightType = 1;
    static constexpr double fadeDuration = 0.5;  // seconds

    // A new coach mark from the layout, set up and not yet shown.
    static ShowcaseOverlayView* showcaseOverlayWithTitle(const QString& title, const QString& body, QWidget* targetView,
                                                         unsigned highlightType, double margin, DismissHandler dismissHandler,
                                                         ShowcaseOverlayViewDelegate* delegate);
    // The same with the default highlight type.
    static ShowcaseOverlayView* showcaseOverlayWithTitle(const QString& title, const QString& body, QWidget* targetView,
                                                         double margin, DismissHandler dismissHandler,
                                                         ShowcaseOverlayViewDelegate* delegate);

    explicit ShowcaseOverlayView(QWidget* parent = nullptr);
    ~ShowcaseOverlayView() override;

    // The layout's views; the layout calls this once. The text box holds the two labels and is
    // placed beside the highlighted region.
    void setOutlets(QLabel* titleLabel, QLabel* bodyLabel, Button* closeButton, QWidget* textBox);
    QLabel* titleLabel() const { return titleLabel_; }
    QLabel* bodyLabel() const { return bodyLabel_; }
    Button* closeButton() const { return closeButton_; }

    void setupWithTitle(const QString& title, const QString& body, QWidget* targetView, unsigned highlightType, double margin,
                        DismissHandler dismissHandler, ShowcaseOverlayViewDelegate* delegate);

    QString title() const { return title_; }
    void setTitle(const QString& title);
    QString body() const { return body_; }
    void setBody(const QString& body);
    QWidget* targetView() const { return targetView_; }
    ShowcaseOverlayViewDelegate* delegate() const { return delegate_.get(); }
    // The package's view while the coach mark has one (from the set-up until it has gone).
    CoachMarkView* showcaseView() const { return showcaseView_; }

    // Shows the coach mark at once, animated or not.
    void showAnimated(bool animated);
    // Fades the texts out, then takes the coach mark away. Only the first request counts.
    void dismissShowcaseView();
    bool isDismissing() const { return dismissing_; }
    void onClose();

    // Who takes a click at `point` (in this view's coordinates): the target (and the coach mark
    // starts to go), the close button, or the package's view, which does nothing with it.
    QWidget* hitTest(const QPoint& point);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // While shown: Escape anywhere in its window takes it away, as a click on its target does;
    // clicks outside still do nothing.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(QMouseEvent* event);
    static void forward(const QMouseEvent& event, QWidget* receiver);
    void finishDismissal();
    void removeAfterDismissal();
    void handOverClick();
    void dropShowcaseView();
    void layoutSubviews();

    QString title_;
    QString body_;
    QPointer<QWidget> targetView_;
    DismissHandler dismissHandler_;
    WeakDelegate<ShowcaseOverlayViewDelegate> delegate_;
    QPointer<QLabel> titleLabel_;
    QPointer<QLabel> bodyLabel_;
    QPointer<Button> closeButton_;
    QPointer<QWidget> textBox_;
    QPointer<CoachMarkView> showcaseView_;

    QPointer<QWidget> restingParent_;
    bool dismissing_ = false;
    std::shared_ptr<AnimationRun> fade_;
    bool removed_ = false;
    // The widget that takes the rest of the click whose press it took.
    QPointer<QWidget> clickReceiver_;
    bool clicking_ = false;
};

}  // namespace kuldar
