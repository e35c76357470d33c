/*
 * Draws a class as a single bordered button that fills the cell and reports taps to a delegate.
 * The cell is configured either for a class or for an assignment's class, and each way of
 * configuring clears the other's model, so at most one is held. That held model decides which
 * delegate method a tap calls. The delegate is a plain pointer the cell does not own, so it must
 * outlive its use here.
 */
#include "app/classes/assignments/AssignToClassCell.h"

#include "app/classes/assignments/AssignButtonDelegate.h"
#include "app/content/classes/AssignmentClassModel.h"
#include "app/content/classes/ClassModel.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewLayer.h"

namespace kuldar {

namespace {

constexpr double cornerRadius = 4;
constexpr double borderWidth = 1;
constexpr double titleSize = 16;

}  // namespace

AssignToClassCell::AssignToClassCell(QWidget* parent) : CollectionViewCell(parent) {
    assignButton_ = new Button(this);
    assignButton_->setObjectName(QStringLiteral("assignButton"));
    assignButton_->setTitleFont(TrovFont::regularTrovFontOfSize(titleSize));
    assignButton_->setTitleColor(QColor(Qt::white), Button::Selected);
    // The selected look is a blue fill under a white title; the clipping below keeps that fill
    // inside the rounded corners.
    assignButton_->setBackgroundImage(ImageColor::imageWithColor(QColor(TrovColor::quevBlue()), QSizeF(1, 1)), Button::Selected);
    ViewLayer& layer = ViewLayer::of(assignButton_);
    layer.setCornerRadius(cornerRadius);
    layer.setMasksToBounds(true);
    layer.setBorderWidth(borderWidth);
    connect(assignButton_, &Button::clicked, this, &AssignToClassCell::classTapped);
}

// rect() is in the cell's own coordinates, which is what a child's geometry needs.
void AssignToClassCell::layoutSubviews() { assignButton_->setGeometry(rect()); }

void AssignToClassCell::configureForClass(const std::shared_ptr<ClassModel>& classModel, AssignButtonDelegate* delegate, bool selected) {
    delegate_ = delegate;
    classModel_ = classModel;
    // Cells are reused, so the model from an earlier configuration has to go. A null class leaves
    // both empty: the title is blank and a tap tells the delegate nothing.
    assignmentClass_.reset();
    assignButton_->setTitle(classModel ? classModel->name() : QString());
    assignButton_->setTitleColor(QColor(TrovColor::quevBlue()));
    ViewLayer::of(assignButton_).setBorderColor(QColor(TrovColor::quevBlue()));
    assignButton_->setSelected(selected);
}

void AssignToClassCell::configureForAssignmentClass(const std::shared_ptr<AssignmentClassModel>& assignmentClass, AssignButtonDelegate* delegate) {
    delegate_ = delegate;
    assignmentClass_ = assignmentClass;
    // Needed for taps to go to the right method: classTapped looks at classModel_ first, so one
    // left behind would be reported instead of the assignment's class.
    classModel_.reset();
    assignButton_->setTitle(assignmentClass ? assignmentClass->className() : QString());
    // A tap flips the selected state, and this mode has no chosen look, so configuring puts it
    // back.
    assignButton_->setSelected(false);
    assignButton_->setTitleColor(QColor(TrovColor::quevBlue()));
    assignButton_->setTitleColor(QColor(TrovColor::quevLightGray()), Button::Highlighted);
    ViewLayer::of(assignButton_).setBorderColor(QColor(TrovColor::quevBlue()));
}

void AssignToClassCell::classTapped() {
    // Flipped before the delegate is told, so that a delegate which configures the cell again has
    // the last word. On the assign screen an unselected button turns selected here, its class
    // joins the choice, and the reload marks it from that choice.
    assignButton_->setSelected(!assignButton_->isSelected());
    if (!delegate_) return;
    if (classModel_) delegate_->classSelected(classModel_);
    else if (assignmentClass_) delegate_->assignmentClassSelected(assignmentClass_);
}

}  // namespace kuldar
