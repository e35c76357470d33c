/*
 * Loads announcements through the message manager and feeds them to a collection view as cells. A
 * reload tells the delegate, sets the manager's two callbacks and then asks for the messages; the
 * result lands in messages_, which the list methods read, and the delegate hears of the end. Taps
 * on a cell's share and delete controls travel back through this object to the delegate.
 */
#include "app/account/profile/ProfileDataSource.h"

#include "app/account/AccountManager.h"
#include "app/account/profile/MessageShareItem.h"
#include "app/account/profile/ProfileDataSourceDelegate.h"
#include "app/content/messages/MessageManager.h"
#include "app/content/ui/ProfileMessageCollectionViewCell.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/ReusableCell.h"
#include "app/ui/popups/special/ShareMenu.h"

namespace kuldar {

ProfileDataSource::ProfileDataSource(CollectionView* collectionView, ProfileDataSourceDelegate* delegate, bool showMessages,
                                     ProfileServices services, QObject* parent)
    : QObject(parent), services_(services), delegate_(delegate), showMessages_(showMessages) {
    if (collectionView)
        collectionView->registerClass(ProfileMessageCollectionViewCell::identifier(), [] {
            return ReusableCell::instantiateFromNib<ProfileMessageCollectionViewCell>();
        });
    // This runs before the owner has stored its pointer to the new object, so the delegate's
    // shouldReloadMessages() must not reach back to the data source.
    reloadMessages();
}

void ProfileDataSource::reloadMessages() {
    if (!showMessages_ || !services_.messages) return;
    if (delegate_) delegate_->shouldReloadMessages();
    // The manager keeps these callbacks after this object may have gone, so they hold a guarded
    // pointer instead of this.
    QPointer<ProfileDataSource> self(this);
    services_.messages->setOnLoaded([self](const MessageList& messages) {
        if (self) self->messagesLoaded(messages);
    });
    services_.messages->setOnLoadFailed([self] {
        if (self && self->delegate_) self->delegate_->didFailLoadingMessages();
    });
    services_.messages->loadMessagesWithNewOnly(false, true);
}

// The records are the manager's own, so a guest's marks are seen wherever they are shown.
void ProfileDataSource::messagesLoaded(const MessageList& messages) {
    // For a guest, a message that the manager has no record of viewing becomes new. The manager
    // needs no null check, as reloadMessages() sets this callback only when there is one.
    if (!services_.accounts || !services_.accounts->isLoggedIn())
        for (const auto& message : messages)
            if (message) message->setIsNew(!services_.messages->hasMessageBeenViewed(message->id().value_or(QString())));
    // Stored before the delegate is told, because its handler reads messages() to count the new
    // ones.
    messages_ = messages;
    if (delegate_) delegate_->didFinishLoadingMessages();
}

int ProfileDataSource::numberOfSectionsInCollectionView(CollectionView&) { return showMessages_ ? 1 : 0; }

int ProfileDataSource::numberOfItemsInSection(CollectionView&, int) { return int(messages_.size()); }

CollectionViewCell* ProfileDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<ProfileMessageCollectionViewCell*>(
        collectionView.dequeueReusableCell(ProfileMessageCollectionViewCell::identifier(), indexPath));
    // A row out of range still gets its cell, only not configured here: with 3 messages, row 3
    // takes this way out.
    if (!cell || indexPath.row < 0 || indexPath.row >= messages_.size()) return cell;
    cell->configureForContent(messages_.at(indexPath.row));
    QPointer<ProfileDataSource> self(this);
    // The callbacks are set again each time, since a reused cell may come from another row or
    // another use.
    cell->setOnShare([self](const std::shared_ptr<MessageModel>& message) {
        if (self) self->share(message);
    });
    cell->setOnDelete([self](const std::shared_ptr<MessageModel>& message) {
        if (self && self->delegate_) self->delegate_->deleteMessage(message);
    });
    return cell;
}

QSizeF ProfileDataSource::sizeForMessageItemAtRow(const CollectionView& collectionView, int) const {
    return {double(collectionView.width()), itemHeight};
}

// Posting services and nearby transfer are left out, as the announcement is text to pass on.
std::shared_ptr<const ShareMenu> ProfileDataSource::shareMenuFor(const std::shared_ptr<MessageModel>& message) {
    return std::make_shared<const ShareMenu>(QList<std::shared_ptr<const ShareItem>>{std::make_shared<MessageShareItem>(message)},
                                             QList<ShareDestination>{ShareDestination::Posting, ShareDestination::NearbyTransfer});
}

void ProfileDataSource::share(const std::shared_ptr<MessageModel>& message) {
    // The menu is only built here; presenting it needs a screen, which the delegate has.
    if (message && delegate_) delegate_->showShareController(shareMenuFor(message));
}

}  // namespace kuldar
