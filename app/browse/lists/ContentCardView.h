#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace kuldar {

class ActivityProgressView;
class Button;
class ImageView;

// One card of a content list: the item's picture with its canvas badge, its title, the date or
// owner row with the public status, the sync state of the user's own programs, and the sharing
// marks and share button of a learner's program. Its look is one of the card layouts
// (ContentCardNibs); outlets a layout lacks stay empty. Main thread only.
class ContentCardView : public QWidget {
    Q_OBJECT
public:
    struct Outlets {
        QLabel* titleLabel = nullptr;
        QLabel* dateLabel = nullptr;
        ImageView* mediaImage = nullptr;
        ImageView* canvasTypeIcon = nullptr;
        ImageView* syncIcon = nullptr;
        QLabel* pendingSyncLabel = nullptr;
        QWidget* statusAndDateContainer = nullptr;
        ImageView* statusImageView = nullptr;
        QLabel* publicStatusLabel = nullptr;
        QWidget* progressContainer = nullptr;
        QLabel* progressLabel = nullptr;
        ActivityProgressView* progressView = nullptr;
        QWidget* selectedView = nullptr;
        QWidget* boarderView = nullptr;
        Button* shareButton = nullptr;
        ImageView* sharedWithTeacherImageView = nullptr;
        ImageView* sharedWithClassmatesImageView = nullptr;
        QLabel* dividerLabel = nullptr;
    };
    using ShareTappedBlock = std::function<void(QObject* sender)>;

    static constexpr double cornerRadius = 4;
    static constexpr double shadowOpacity = 0.2;

    explicit ContentCardView(QWidget* parent = nullptr);

    // The layout connects its views, then the card takes its look.
    void setOutlets(const Outlets& outlets);
    void awakeFromNib();
    const Outlets& outlets() const { return outlets_; }
    // Taken again for another item: back to the look its layout gave it, with nothing of the
    // earlier item (texts, pictures and pictures still on their way, badges, sync and sharing
    // marks, the selected look, animations, the share action).
    void prepareForReuse();

    QLabel* titleLabel() const { return outlets_.titleLabel; }
    QLabel* dateLabel() const { return outlets_.dateLabel; }
    ImageView* mediaImage() const { return outlets_.mediaImage; }
    ImageView* canvasTypeIcon() const { return outlets_.canvasTypeIcon; }
    ImageView* syncIcon() const { return outlets_.syncIcon; }
    QLabel* pendingSyncLabel() const { return outlets_.pendingSyncLabel; }
    QWidget* statusAndDateContainer() const { return outlets_.statusAndDateContainer; }
    ImageView* statusImageView() const { return outlets_.statusImageView; }
    QLabel* publicStatusLabel() const { return outlets_.publicStatusLabel; }
    QWidget* progressContainer() const { return outlets_.progressContainer; }
    QLabel* progressLabel() const { return outlets_.progressLabel; }
    // A started activity's completion; its row stays hidden on list cards.
    ActivityProgressView* progressView() const { return outlets_.progressView; }
    QWidget* selectedView() const { return outlets_.selectedView; }
    QWidget* boarderView() const { return outlets_.boarderView; }
    Button* shareButton() const { return outlets_.shareButton; }
    ImageView* sharedWithTeacherImageView() const { return outlets_.sharedWithTeacherImageView; }
    ImageView* sharedWithClassmatesImageView() const { return outlets_.sharedWithClassmatesImageView; }

    // The title, cut with an ellipsis after `lines` lines.
    void setTitle(const QString& title);
    QString title() const { return title_; }
    void setTitleLines(int lines);
    int titleLines() const { return titleLines_; }
    bool isTitleCentered() const { return titleCentered_; }

    // Hides the status row, or shows it (with the pending-review image) and hides the
    // pending-sync label.
    void updateStatusVisibility(bool hide);
    void hideStatusVisibility();
    // A hidden share button takes no room and the title centres itself.
    void updateShareButton(bool hide);
    void pressedShareButton(QObject* sender);
    void setShareTappedBlock(ShareTappedBlock block) { shareTappedBlock_ = std::move(block); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the title shown was cut for.
    struct TitleCut {
        QString title;
        QFont font;
        int width = 0;
        int lines = 0;
        bool operator==(const TitleCut&) const = default;
    };

    void layoutOverlays();
    void applyColours();
    void showTitle();
    void resetStatusRow();

    Outlets outlets_;
    ShareTappedBlock shareTappedBlock_;
    QString title_;
    int titleLines_ = 2;
    std::optional<TitleCut> shownCut_;
    bool titleCentered_ = false;
    // The title and its alignment as the layout gave them.
    QString layoutTitle_;
    Qt::Alignment layoutTitleAlignment_;
    int origShareButtonWidth_ = 0;
};

}  // namespace kuldar
