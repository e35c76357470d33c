#pragma once

#include "app/ui/kit/cells/CollectionViewCell.h"

#include <QSize>

class QLabel;
class QTextDocument;

namespace kuldar {

class ImageView;

// A card of a canvas's help: a background card picture, a text and, below it, an optional
// picture, all from the resource bundle. Main thread only.
class CanvasHelpViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static constexpr int margin = 16;

    explicit CanvasHelpViewCell(QWidget* parent = nullptr);

    ImageView* backgroundCard() const { return backgroundCard_; }
    ImageView* imageView() const { return imageView_; }
    QLabel* labelView() const { return labelView_; }

    // The card picture named `cardImageName`, the text, and the picture named `imageName` (none
    // for an empty name).
    void configureForCell(const QString& cardImageName, const QTextDocument& attributedText, const QString& imageName);
    // The cell's size at that width: the height its content needs, laid out at the width.
    QSize preferredLayoutSizeFittingWidth(int width);

protected:
    void layoutSubviews() override;

private:
    ImageView* backgroundCard_;
    ImageView* imageView_;
    QLabel* labelView_;
};

}  // namespace kuldar
