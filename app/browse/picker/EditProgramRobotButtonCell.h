#pragma once

#include "app/browse/picker/EditProgramRobotButtonCellDelegate.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

class QLabel;

namespace kuldar {

class SelectRobotButton;

// One robot model of the picker: its picture on a rounded toggle, its name below. The picture is
// blue at rest, white on the selected blue, and in the text colour of the style when disabled.
class EditProgramRobotButtonCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("editProgramRobotButtonIdentifier");

    explicit EditProgramRobotButtonCell(QWidget* parent = nullptr);

    void setupWithRobotType(int robotType, bool selected, EditProgramRobotButtonCellDelegate* delegate, bool enabled);

    int robotType() const { return robotType_; }
    SelectRobotButton* robotButton() const { return robotButton_; }
    QLabel* robotLabel() const { return robotLabel_; }
    // The picture's name for a button state: "<imageName>Blue", "...White", "...Black".
    static QString imageNameFor(const QString& stem, bool selectedOrHighlighted, bool enabled, bool dark);

protected:
    bool event(QEvent* event) override;

private:
    void robotButtonTapped();
    void updateImages();

    int robotType_ = 0;
    WeakDelegate<EditProgramRobotButtonCellDelegate> delegate_;
    SelectRobotButton* robotButton_ = nullptr;
    QLabel* robotLabel_ = nullptr;
};

}  // namespace kuldar
