#pragma once

#include "app/activities/detail/AttachedProgramCellDelegate.h"
#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QLabel>
#include <QPointer>

#include <memory>

namespace kuldar {

class ContentCardView;
class SolidButton;
class TapArea;

// The row of an activity's details that shows the program attached to it as a program card,
// with View, Reset (or Remove) and Replace. Buttons and a tap on the card go to the delegate.
// Its layout is "ActivityAttachedProgramCell" (registerNib); the card comes from the card
// layout "ContentCardView" when the cell is made. Main thread only.
class ActivityAttachedProgramCell : public ContentDetailBaseCollectionViewCell {
    Q_OBJECT
public:
    static constexpr double disabledAlpha = 0.3;

    struct Outlets {
        QWidget* cardContainer = nullptr;
        SolidButton* viewButton = nullptr;
        SolidButton* restartButton = nullptr;
        SolidButton* replaceButton = nullptr;
        QLabel* instructionsLabel = nullptr;
        QLabel* linkedProgram = nullptr;
    };

    static void registerNib();
    explicit ActivityAttachedProgramCell(QWidget* parent = nullptr);

    void setOutlets(const Outlets& outlets);
    void awakeFromNib() override;

    const std::shared_ptr<ProgramModel>& program() const { return program_; }
    ContentCardView* cardView() const { return cardView_; }
    QWidget* cardContainer() const { return outlets_.cardContainer; }
    SolidButton* viewButton() const { return outlets_.viewButton; }
    SolidButton* restartButton() const { return outlets_.restartButton; }
    SolidButton* replaceButton() const { return outlets_.replaceButton; }
    QLabel* instructionsLabel() const { return outlets_.instructionsLabel; }
    QLabel* linkedProgram() const { return outlets_.linkedProgram; }

    // `userProgram`: the program is the started activity's own, not the activity's default one.
    void configureWithProgram(const std::shared_ptr<ProgramModel>& program, AttachedProgramCellDelegate* delegate,
                              bool disableButtons, bool userProgram, bool activityHasDefaultProgram);

    void viewButtonTapped(QObject* sender);
    void resetButtonTapped(QObject* sender);
    void replaceButtonTapped(QObject* sender);
    void cardTapped();

protected:
    void layoutSubviews() override;

private:
    void placeCard();
    void configureCard();
    static void enable(SolidButton* button, bool enabled);

    Outlets outlets_;
    ContentCardView* cardView_ = nullptr;  // a child of the cell
    std::shared_ptr<ProgramModel> program_;
    WeakDelegate<AttachedProgramCellDelegate> delegate_;
};

}  // namespace kuldar
