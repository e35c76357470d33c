#pragma once

#include "app/content/records/MessageModel.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageView.h"

#include <QLabel>
#include <QPointer>

#include <functional>
#include <memory>

namespace kuldar {

// One announcement in the profile's list: a card with its title and day, a "new" badge while it
// is unseen and a share button. The look is the layout registered as
// "ProfileMessageCollectionViewCell" (registerNib, at start-up); the profile's data source makes,
// fills and sizes the cells (the collection's full width, 65 points high) and sets the callbacks
// again on every use.
class ProfileMessageCollectionViewCell : public CollectionViewCell {
    Q_OBJECT
public:
    using MessageBlock = std::function<void(const std::shared_ptr<MessageModel>& message)>;

    static QString identifier() { return QStringLiteral("ProfileMessageCollectionViewCell"); }
    static void registerNib();

    explicit ProfileMessageCollectionViewCell(QWidget* parent = nullptr);

    // Shows the announcement: title, day ("yyyy-MM-dd", none without a date) and the badge only
    // while it is new.
    void configureForContent(const std::shared_ptr<MessageModel>& message);
    // Hands the announcement shown now to onShare; nothing on a cell never configured.
    void pressedShare();

    const std::shared_ptr<MessageModel>& message() const { return message_; }
    const MessageBlock& onShare() const { return onShare_; }
    void setOnShare(MessageBlock onShare) { onShare_ = std::move(onShare); }
    // Set by the data source; no control of the cell fires it.
    const MessageBlock& onDelete() const { return onDelete_; }
    void setOnDelete(MessageBlock onDelete) { onDelete_ = std::move(onDelete); }

    QLabel* textLabel() const { return textLabel_; }
    void setTextLabel(QLabel* label) { textLabel_ = label; }
    QLabel* dateLabel() const { return dateLabel_; }
    void setDateLabel(QLabel* label) { dateLabel_ = label; }
    ImageView* newImage() const { return newImage_; }
    // The badge becomes a template in quevRed.
    void setNewImage(ImageView* image);
    Button* shareButton() const { return shareButton_; }
    // The button's image becomes a template in quevBlue.
    void setShareButton(Button* button);
    QWidget* containerView() const { return containerView_; }
    void setContainerView(QWidget* view) { containerView_ = view; }

    // The card's shadow and the share button's spoken name.
    void awakeFromNib() override;

protected:
    bool event(QEvent* event) override;

private:
    // The card and the texts in the window's light or dark style.
    void applyColours();

    QPointer<QLabel> textLabel_;
    QPointer<QLabel> dateLabel_;
    QPointer<ImageView> newImage_;
    QPointer<Button> shareButton_;
    QPointer<QWidget> containerView_;
    MessageBlock onShare_;
    MessageBlock onDelete_;
    std::shared_ptr<MessageModel> message_;
};

}  // namespace kuldar
