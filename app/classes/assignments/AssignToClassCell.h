#pragma once

#include "app/ui/kit/cells/CollectionViewCell.h"

#include <memory>

namespace kuldar {

class AssignButtonDelegate;
class AssignmentClassModel;
class Button;
class ClassModel;

// One class as a bordered button: on the assign screen its selected state marks a chosen class;
// in an assignment's classes it opens the class. A tap tells the delegate of whichever class the
// cell holds. Main thread only.
class AssignToClassCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("assignCell");

    explicit AssignToClassCell(QWidget* parent = nullptr);

    Button* assignButton() const { return assignButton_; }
    void configureForClass(const std::shared_ptr<ClassModel>& classModel, AssignButtonDelegate* delegate, bool selected);
    void configureForAssignmentClass(const std::shared_ptr<AssignmentClassModel>& assignmentClass, AssignButtonDelegate* delegate);
    void classTapped();

protected:
    void layoutSubviews() override;

private:
    Button* assignButton_ = nullptr;  // a child of the cell
    AssignButtonDelegate* delegate_ = nullptr;
    std::shared_ptr<ClassModel> classModel_;
    std::shared_ptr<AssignmentClassModel> assignmentClass_;
};

}  // namespace kuldar
