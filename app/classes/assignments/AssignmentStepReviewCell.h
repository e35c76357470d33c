#pragma once

#include "app/ui/kit/cells/CollectionViewCell.h"

#include <QList>
#include <QSizeF>

class QColor;
class QLabel;
class QVBoxLayout;

namespace kuldar {

class CardBackgroundImageView;
class StepAnswerModel;

// What the rows of a student's answer review share: the card background (the list's top card on
// the first row, a middle card after it), the step's title over a column of the row's own views,
// and the measuring of the rows whose labels wrap. Main thread only.
class AssignmentStepReviewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString topCardBackground = QStringLiteral("topCardBG");
    static inline const QString middleCardBackground = QStringLiteral("middleCardBG");
    static constexpr int sideMargin = 24;
    static constexpr int verticalMargin = 18;
    static constexpr int spacing = 8;
    // The height a row is laid out in while it is measured.
    static constexpr int measuringHeight = 1000;

    explicit AssignmentStepReviewCell(QWidget* parent = nullptr);

    QLabel* titleLabel() const { return titleLabel_; }
    CardBackgroundImageView* backgroundImageView() const { return backgroundImageView_; }
    // The name of the background shown now.
    const QString& backgroundName() const { return backgroundName_; }

    // "Step %@ - %@": the step's number counted from 1 and the answer kind's heading.
    static QString stepTitle(const StepAnswerModel& stepAnswer);
    // The student's answer text, empty when there is no answer or no text.
    static QString answerText(const StepAnswerModel& stepAnswer);
    static void setTextColor(QLabel* label, const QColor& color);
    // The colour of the row's plain text: black on the light card, light on the dark one.
    QColor inkColor() const;

    // The row's size at `width` as configured last: its column laid out at that width, the
    // multi-line labels wrapped to it. Measuring does not change the row.
    QSizeF preferredLayoutSizeFittingWidth(double width);

protected:
    void setFirstRow(bool isFirstRow);
    QVBoxLayout* column() const { return column_; }
    // A step without a question leaves no gap under its title.
    static void showQuestion(QLabel* label, const QString& question);
    // A label of the column that wraps its words.
    QLabel* addMultiLineLabel(const QString& objectName);
    void layoutSubviews() override;
    bool event(QEvent* event) override;
    // A label in the row's plain text colour, in the light and the dark style.
    void setInkLabel(QLabel* label);

private:
    // The card and the plain text for the window's style.
    void showLook();

    QList<QLabel*> inkLabels_;
    CardBackgroundImageView* backgroundImageView_;
    QLabel* titleLabel_;
    QVBoxLayout* column_;
    QString backgroundName_;
};

}  // namespace kuldar
