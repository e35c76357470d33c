#pragma once

#include "app/account/profile/ProfileServices.h"
#include "app/content/records/MessageModel.h"
#include "app/ui/kit/cells/CollectionViewDataSource.h"

#include <QObject>
#include <QPointer>
#include <QSizeF>

#include <memory>

namespace kuldar {

class CollectionView;
class ProfileDataSourceDelegate;
class ShareMenu;

// The profile's announcements list: all announcements from the announcements manager, in its
// order (newest first), one section of announcement cells, each as wide as the list and 65 high.
// For a guest an announcement is new until its id is recorded as viewed on this device; a
// signed-in user sees what the service says. Sharing and opening are the delegate's.
//
// With showMessages off (the workbook's use) it only registers the cell: no section, no load.
// The manager's slots are single: the data source that loaded last receives the next result.
class ProfileDataSource : public QObject, public CollectionViewDataSource {
    Q_OBJECT
public:
    static constexpr double itemHeight = 65;

    // Registers the cell with the list (not owned) and starts the first load.
    ProfileDataSource(CollectionView* collectionView, ProfileDataSourceDelegate* delegate, bool showMessages,
                      ProfileServices services = ProfileServices::shared(), QObject* parent = nullptr);

    void reloadMessages();

    const MessageList& messages() const { return messages_; }
    bool showMessages() const { return showMessages_; }
    ProfileDataSourceDelegate* delegate() const { return delegate_; }
    void setDelegate(ProfileDataSourceDelegate* delegate) { delegate_ = delegate; }

    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    QSizeF sizeForMessageItemAtRow(const CollectionView& collectionView, int row) const;

    // The share of one announcement: its text and subject, by e-mail or the clipboard.
    static std::shared_ptr<const ShareMenu> shareMenuFor(const std::shared_ptr<MessageModel>& message);

private:
    void messagesLoaded(const MessageList& messages);
    void share(const std::shared_ptr<MessageModel>& message);

    ProfileServices services_;
    ProfileDataSourceDelegate* delegate_;
    bool showMessages_;
    MessageList messages_;
};

}  // namespace kuldar
