#pragma once

#include "app/browse/lists/ContentCardView.h"
#include "app/content/records/ProgramModel.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "link/platform/MainQueueTimer.h"

#include <QPointer>

namespace kuldar {

class ProgramCellBackgroundView;

// The cell of a program or content card in a content list. A configuration takes the card of the
// layout it asks for: the card already shown when it has that layout, put back as its layout made
// it (ContentCardView::prepareForReuse), else a fresh one, so nothing of an earlier item survives
// reuse and a scroll does not build every card anew. The user's own programs
// show their sync state; a syncing one says "Syncing" with a dot more every 0.6 s, on a timer the
// cell stops when it is configured again, taken out of the grid or destroyed. Main thread only.
class ContentCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    static inline const QString reuseIdentifier = QStringLiteral("ContentCollectionViewCell");
    static constexpr int cardMargin = 2;
    static constexpr MainQueue::Duration ellipsisInterval{600};
    static constexpr double syncRotationSeconds = 1.0;

    explicit ContentCollectionViewCell(QWidget* parent = nullptr);
    ~ContentCollectionViewCell() override;

    const ContentModelPtr& content() const { return content_; }
    // The content when it is a program.
    ProgramModelPtr program() const { return std::dynamic_pointer_cast<ProgramModel>(content_); }
    ContentCardView* cardView() const { return cardView_; }
    // The panel under a program or media card, or none.
    ProgramCellBackgroundView* programBackground() const;
    bool selectable() const { return selectable_; }
    bool isEllipsisTimerRunning() const { return ellipsisTimer_.isWaiting(); }

    void configureForMyProgram(const ProgramModelPtr& program, bool selectable, bool selectedProgram);
    // `hideLikeRibbon` has no effect: the cards have no like ribbon.
    void configureForSampleProgram(const ProgramModelPtr& program, bool hideLikeRibbon);
    void configureForStudentProgram(const ProgramModelPtr& program, bool selectable, bool selectedProgram, bool hideLikeRibbon,
                                    ContentCardView::ShareTappedBlock shareTappedBlock);
    void configureForExploreMedia(const ContentModelPtr& content);
    void configureForAddProgram();
    void configureForSeeMore();
    // After one of the others: the owner's name, when the item has one, in place of the date.
    void configureToDisplayOwnerName();

    void defaultConfigurationForContent(const ContentModelPtr& content);
    void updateStatusView(bool hide);
    // The list's selection: a selectable card shows it, any other keeps the selected look off.
    void updateUIForSelectedState(bool selected);
    void setBoarderColor();
    void updateLabelEllipsis();

    // The card of the layout of that name, as the layout made it: the one shown when it has that
    // layout, else a fresh one in its place.
    void setupWithNib(const QString& nibName);

protected:
    void layoutSubviews() override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void dropCard();
    void forgetItem();
    void showSyncState(const ProgramModel& program);
    void startEllipsis();
    void scheduleEllipsis();
    void hideSharing();
    void setSelectable(bool selectable, bool selected);

    ContentModelPtr content_;
    QPointer<ContentCardView> cardView_;
    QString cardNib_;
    // Under a program or media card; none under the add and see-more tiles.
    ProgramCellBackgroundView* programBackground_ = nullptr;
    bool selectable_ = false;
    bool syncing_ = false;
    MainQueueTimer ellipsisTimer_;
};

}  // namespace kuldar
