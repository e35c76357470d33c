#pragma once

#include "app/browse/filters/FilterProgramTypeDelegate.h"
#include "app/robot/screens/SelectRobotButton.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/inputs/WeakDelegate.h"

#include <QPointer>

#include <optional>

class QLabel;

namespace kuldar {

// The program-kind choice of the filter screen and the new-program sheet: Draw, Blocks, Text
// and, where the host offers it, Virtual Bot (a Blocks program on the virtual robot). One kind at
// most is chosen; a tap on the chosen one clears it only where deselection is allowed.
class FilterProgramTypeCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("filterByProgramType");
    static constexpr int height = 110;

    explicit FilterProgramTypeCell(QWidget* parent = nullptr);

    void configureForProgramTypeSelected(const std::optional<QString>& programType, const QString& title, bool allowDeselect);
    void setShowsVirtualBot(bool shows);
    void setDelegate(FilterProgramTypeDelegate* delegate) { delegate_.set(delegate); }

    const std::optional<QString>& selectedProgramType() const { return selectedProgramType_; }
    bool virtualEnv() const { return virtualEnv_; }
    bool showsVirtualBot() const { return showsVirtualBot_; }
    // The host may set this before choosing "block", to mean the virtual robot.
    void setVirtualEnv(bool virtualEnv) { virtualEnv_ = virtualEnv; }

    SelectRobotButton* drawProgramButton() const { return drawProgramButton_; }
    SelectRobotButton* blockProgramButton() const { return blockProgramButton_; }
    SelectRobotButton* textProgramButton() const { return textProgramButton_; }
    SelectRobotButton* virtualProgramButton() const { return virtualProgramButton_; }
    SelectRobotButton* selectedButton() const { return selectedButton_; }
    QLabel* programTypeLabel() const { return programTypeLabel_; }
    QWidget* virtualProgramStackView() const { return virtualProgramStackView_; }

protected:
    bool event(QEvent* event) override;
    void layoutSubviews() override;

private:
    SelectRobotButton* addKind(const QString& name, const QString& title, const QString& imageName, QLayout* row);
    void selectProgramType(const std::optional<QString>& programType);
    void selectButton(SelectRobotButton* button);
    void deselect();
    void buttonTapped(SelectRobotButton* button);
    void applyColors();

    QLabel* programTypeLabel_ = nullptr;
    SelectRobotButton* drawProgramButton_ = nullptr;
    SelectRobotButton* blockProgramButton_ = nullptr;
    SelectRobotButton* textProgramButton_ = nullptr;
    SelectRobotButton* virtualProgramButton_ = nullptr;
    QWidget* virtualProgramStackView_ = nullptr;
    QPointer<SelectRobotButton> selectedButton_;
    std::optional<QString> selectedProgramType_;
    bool virtualEnv_ = false;
    bool allowDeselect_ = false;
    bool showsVirtualBot_ = false;
    WeakDelegate<FilterProgramTypeDelegate> delegate_;
};

}  // namespace kuldar
