#pragma once

#include "app/activities/steps/StepBaseCollectionViewCell.h"
#include "app/ui/kit/base/CanvasActivityDisplayMode.h"

class QTextDocument;

namespace kuldar {

class AdjustableFontAttributedLabel;
class AdjustableFontLabel;

// A text block of a step: an optional title ("Educator Tip:", "Uploaded Files") over the step's
// styled text, whose links the steps screen follows.
class StepDetailTextCell : public StepBaseCollectionViewCell {
    Q_OBJECT
public:
    static inline const QString identifier = QStringLiteral("textDetailCellIdentifier");
    // The room the card keeps around its text (the list sizes the cell by them).
    static constexpr int textSideMargin = 18;
    static constexpr int textVerticalMargin = 8;

    explicit StepDetailTextCell(QWidget* parent = nullptr);

    // The title, and the room it takes at the cell's width (none for no title).
    void setTitleText(const QString& text);
    // A copy of the text, its links marked; none empties the body.
    void setBodyText(const QTextDocument* text);
    void configureForDisplayMode(CanvasActivityDisplayMode mode);

    AdjustableFontLabel* titleLabel() const { return titleLabel_; }
    AdjustableFontAttributedLabel* bodyLabel() const { return bodyLabel_; }
    int titleHeight() const { return titleHeight_; }

protected:
    void layoutSubviews() override;
    void applyColours() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitTitle();
    void recolourBody();

    AdjustableFontLabel* titleLabel_;
    AdjustableFontAttributedLabel* bodyLabel_;
    int titleHeight_ = 0;
};

}  // namespace kuldar
