#pragma once

#include "app/robot/screens/AnimationData.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <optional>

class QGridLayout;
class QLabel;

namespace kuldar {

class FindRobotCollectionViewCell;

// The picture a Kest shows on its matrix, on screen: the sentence naming the model and one dot
// per LED, a row of the frame a row of dots. Index 1 is an unlit LED (dark grey); every other
// index is lit in the chosen colour, whatever the picture's palette says.
class KestMatrixView : public QWidget {
    Q_OBJECT
public:
    KestMatrixView(const QString& robotName, const AnimationData::Frame& frame, const std::optional<QColor>& color,
                   QWidget* parent = nullptr);

    QLabel* titleLabel() const { return titleLabel_; }
    const AnimationData::Frame& frames() const { return frames_; }
    std::optional<QColor> selectedColor() const { return selectedColor_; }

    int numberOfSections() const { return int(frames_.size()); }
    int numberOfItemsInSection(int section) const;
    QColor dotColor(int section, int item) const;
    // The dot of a row and column; none outside the picture.
    FindRobotCollectionViewCell* cellForItem(int section, int item) const;

private:
    QPointer<QLabel> titleLabel_;
    QWidget* collectionView_ = nullptr;
    AnimationData::Frame frames_;
    std::optional<QColor> selectedColor_;
};

}  // namespace kuldar
