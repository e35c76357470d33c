#pragma once

#include "app/browse/lists/ContentDetailBaseCollectionViewCell.h"
#include "app/browse/picker/CompatibleRobotsDelegate.h"

#include <QString>

#include <memory>

class QLabel;

namespace kuldar {

class CollectionView;
class CompatibleRobotsDataSource;
class ContentModel;

// The robot row of the program forms: a title over the robot picker, whose taps change the
// program's robot list at once (the form edits a detached copy). The look is the layout
// "EditProgramRobotsCell" (ProgramFormLayouts).
class EditProgramRobotsCell : public ContentDetailBaseCollectionViewCell, public CompatibleRobotsDelegate {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("robotCell");

    static void registerNib();
    explicit EditProgramRobotsCell(QWidget* parent = nullptr);
    ~EditProgramRobotsCell() override;

    static int cellHeight();

    void setOutlets(QLabel* titleLabel, CollectionView* robotsCollectionView);
    void awakeFromNib() override;
    // A picker of several robots over the program's list, the classic robot by default; a
    // program of the virtual robot shows a disabled picker with nothing chosen.
    void configureForContent(const std::shared_ptr<ContentModel>& content, const QString& title, bool allowOptionalRobots);

    // The first listed robot of the type's identifier goes; a robot not listed is added last.
    void robotSelected(int robotType) override;

    const std::shared_ptr<ContentModel>& content() const { return content_; }
    QLabel* titleLabel() const { return titleLabel_; }
    CollectionView* robotsCollectionView() const { return robotsCollectionView_; }
    CompatibleRobotsDataSource* robotDataSource() const { return robotDataSource_.get(); }

protected:
    void layoutSubviews() override;

private:
    std::shared_ptr<ContentModel> content_;
    QLabel* titleLabel_ = nullptr;
    CollectionView* robotsCollectionView_ = nullptr;
    std::unique_ptr<CompatibleRobotsDataSource> robotDataSource_;
};

}  // namespace kuldar
