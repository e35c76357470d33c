#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace kuldar {

class ReviewDelegate;

// The bar that asks "Enjoying Kuldar Quev?" with "No" and "Yes!". It only tells its delegate
// which answer was given: showing, hiding and recording the review belong to its owner.
class ReviewView : public QWidget {
    Q_OBJECT
public:
    // The bar as its layout describes it, texts set.
    static ReviewView* loadFromNib(QWidget* parent = nullptr);

    explicit ReviewView(QWidget* parent = nullptr);

    QLabel* titleLabel() const { return titleLabel_; }
    QPushButton* noButton() const { return noButton_; }
    QPushButton* yesButton() const { return yesButton_; }

    // Not owned; none makes the answers do nothing.
    ReviewDelegate* delegate() const { return delegate_; }
    void setDelegate(ReviewDelegate* delegate) { delegate_ = delegate; }

    void noButtonTapped();
    void yesButtonTapped();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void awakeFromNib();

    QLabel* titleLabel_;
    QPushButton* noButton_;
    QPushButton* yesButton_;
    ReviewDelegate* delegate_ = nullptr;
};

}  // namespace kuldar
