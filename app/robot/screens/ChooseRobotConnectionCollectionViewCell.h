#pragma once

#include "app/ui/kit/cells/CollectionViewCell.h"

#include "app/ui/kit/views/ImageView.h"

#include <QColor>
#include <QLabel>
#include <QPointer>

namespace kuldar {

// A robot model's tile on the choose-robot screen: the model's picture and a caption on a
// rounded card. Selected or highlighted, the card turns light blue with a white picture and
// caption. A disabled tile lies under a veil and takes no taps (the screen asks
// isUserInteractionEnabled before acting on one).
class ChooseRobotConnectionCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("robotConnectionCell");
    static constexpr double cornerRadius = 4;

    explicit ChooseRobotConnectionCollectionViewCell(QWidget* parent = nullptr);

    // The image stem ("zuno"): "<stem>White" in the dark style, else "<stem>Black"; highlighted
    // always "<stem>White".
    void setupWithRootImageName(const QString& imageName, const QString& robotName);

    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted);
    bool isSelected() const { return selected_; }
    void setSelected(bool selected);
    // Hides QWidget::setEnabled on purpose: the tile stays a live widget, only its veil and its
    // taps change.
    void setEnabled(bool enabled);
    bool isUserInteractionEnabled() const { return interactionEnabled_; }

    ImageView* robotImage() const { return robotImage_; }
    QLabel* robotName() const { return robotName_; }
    QWidget* overlayView() const { return overlayView_; }
    // The card's colour as drawn now.
    QColor backgroundColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void layoutSubviews() override;
    // The row that holds the picture and caption, for subclasses that add to it.
    QWidget* row() const { return row_; }
    // Takes the look of the state and style again.
    virtual void applyLook();

private:
    bool showsHighlight() const { return highlighted_ || selected_; }

    QWidget* row_;
    QPointer<ImageView> robotImage_;
    QPointer<QLabel> robotName_;
    QPointer<QWidget> overlayView_;
    QString imageName_;
    bool highlighted_ = false;
    bool selected_ = false;
    bool interactionEnabled_ = true;
};

}  // namespace kuldar
