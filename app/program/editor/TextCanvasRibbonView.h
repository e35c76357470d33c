#pragma once

#include "app/program/editor/TextCanvasRibbonGestures.h"

#include <QList>
#include <QPointer>
#include <QWidget>

namespace kuldar {

class TextCanvasRibbonInputView;
class TextCanvasRibbonViewDelegate;

// The text canvas's bar of extra keys: one row of equal-width keys, 54 points high. A click on a
// key picks its entry; holding a key that has extra options for 0.2 s opens a row of them
// directly above the bar, and sliding onto one of them and letting go picks it. Every pick goes
// to the delegate; the bar never edits text. The touch logic lives in TextCanvasRibbonGestures;
// this widget draws the keys and the extra row it reports.
//
// The extra row stands above the bar, so it is a child of the bar's parent, stacked just under
// the bar so it can slide out from behind it. Main thread only.
class TextCanvasRibbonView : public QWidget {
    Q_OBJECT

public:
    // A new bar as wide as the key window, for the entries, reporting picks to `delegate` (not
    // owned: the delegate keeps the bar and outlives it).
    static TextCanvasRibbonView* canvasRibbonViewWithModels(const QList<TextCanvasRibbonModel>& models,
                                                            TextCanvasRibbonViewDelegate* delegate);

    explicit TextCanvasRibbonView(QWidget* parent = nullptr);
    ~TextCanvasRibbonView() override;

    const QList<TextCanvasRibbonModel>& characterModels() const { return gestures_.characterModels(); }
    // Taken before the first layout pass, which builds the keys.
    void setCharacterModels(const QList<TextCanvasRibbonModel>& models);
    TextCanvasRibbonViewDelegate* delegate() const { return delegate_; }
    void setDelegate(TextCanvasRibbonViewDelegate* delegate) { delegate_ = delegate; }
    // The keyboard may click while the bar shows (there is no click on the desktop).
    bool enableInputClicksWhenVisible() const { return true; }

    const QList<TextCanvasRibbonInputView*>& inputViews() const { return inputViews_; }
    TextCanvasRibbonInputView* selectedView() const;
    TextCanvasRibbonInputView* longPressedView() const;
    QWidget* extraRow() const { return extraRow_; }
    const QList<TextCanvasRibbonInputView*>& extraRowKeys() const { return extraRowKeys_; }
    TextCanvasRibbonGestures& gestures() { return gestures_; }
    TouchDownGestureRecognizer& touchDownRecognizer() { return gestures_.touchDownRecognizer(); }
    LongPressGestureRecognizer& longPressRecognizer() { return gestures_.longPressRecognizer(); }
    PanGestureRecognizer& panGestureRecognizer() { return gestures_.panGestureRecognizer(); }

    // Builds the base row on the first pass, then places the keys for the bar's width.
    void layoutSubviews();
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setupGestureRecognizers();
    TextCanvasRibbonInputView* keyView(TextCanvasRibbonGestures::KeyRef key) const;
    void showExtraRow();
    void slideExtraRowAway();

    TextCanvasRibbonGestures gestures_;
    TextCanvasRibbonViewDelegate* delegate_ = nullptr;
    bool built_ = false;
    QList<TextCanvasRibbonInputView*> inputViews_;
    bool fingerDown_ = false;
    QPointer<QWidget> extraRow_;
    QList<TextCanvasRibbonInputView*> extraRowKeys_;
    QList<QPointer<QWidget>> closingRows_;
};

}  // namespace kuldar
