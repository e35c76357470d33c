#pragma once

#include "app/ui/kit/views/Button.h"
#include "app/browse/filters/MultiSelectHeaderViewDelegate.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace kuldar {

class AnimationRun;

// The bar the user's programs screen lays over its page while the user picks several programs:
// "%d Selected" with the count, cancel and delete. It is added at the bottom of its container
// (addToView) and slides to the top; hide slides it back down, remove slides it down and takes it
// out of the container. Its content sits below the window's title bar. The look is the layout
// "MultiSelectHeaderView" (registerNib, at start-up); make one with make().
class MultiSelectHeaderView : public QWidget {
    Q_OBJECT
public:
    static inline const QString nibName = QStringLiteral("MultiSelectHeaderView");
    // The slide: a spring of 0.3 s, damping 1.0, initial velocity 1.0.
    static constexpr double animationDuration = 0.3;
    // The height of the row of controls below the top inset.
    static constexpr int rowHeight = 56;
    enum class Pin { None, Top, Bottom };

    static void registerNib();
    // The first object of the layout; none when it is not registered.
    static MultiSelectHeaderView* make();
    explicit MultiSelectHeaderView(QWidget* parent = nullptr);
    ~MultiSelectHeaderView() override;

    MultiSelectHeaderViewDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(MultiSelectHeaderViewDelegate* delegate) { delegate_.set(delegate); }

    qint64 numberOfSelectedItems() const { return numberOfSelectedItems_; }
    void setNumberOfSelectedItems(qint64 count);

    void addToView(QWidget* container);
    void show();
    void hide();
    // Hides it; once the slide ends the header leaves its container (and is deleted later), then
    // the completion runs.
    void remove(std::function<void()> completion);
    void animate(std::function<void()> changes, std::function<void()> completion);

    Pin pin() const { return pin_; }
    // The top inset of the content (the title bar's height).
    double topStactViewConstraint() const { return topInset_; }

    void cancelPressed();
    void deletePressed();

    QLabel* numberOfSelectItemsLabel() const { return label_; }
    Button* deleteButton() const { return deleteButton_; }
    Button* cancelButton() const { return cancelButton_; }
    void setOutlets(QLabel* label, Button* cancel, Button* remove);
    void awakeFromNib();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int heightForContent() const;
    // Where the pin puts the header in its container.
    QRect pinnedGeometry() const;
    void layoutContent();

    QPointer<QLabel> label_;
    QPointer<Button> cancelButton_;
    QPointer<Button> deleteButton_;
    WeakDelegate<MultiSelectHeaderViewDelegate> delegate_;
    std::shared_ptr<AnimationRun> sliding_;
    qint64 numberOfSelectedItems_ = 0;
    double topInset_ = 0;
    Pin pin_ = Pin::None;
};

}  // namespace kuldar
