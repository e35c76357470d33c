#pragma once

#include "app/account/profile/ProfileDataSourceDelegate.h"
#include "app/account/profile/ProfileServices.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"

#include <QPointer>

#include <memory>

class QLabel;

namespace kuldar {

class ActivityIndicatorView;
class Button;
class CollectionView;
class Error;
class Notification;
class PopupViewController;
class Profile;
class ProfileDataSource;
class ProfileDetailsDelegate;
class SolidButton;

// The account screen, the top of the drawer "ProfileNavigation": greets the user, shows the
// e-mail address where that is allowed, offers editing the account (on the web), deleting it and
// signing out (for a guest the same button signs in), and lists the announcements with a badge
// counting the new ones. Opening one shows it in a popup and marks it viewed. What follows a
// sign-in, a sign-out or a deletion is the delegate's (the main navigation container).
class ProfileDetailsViewController : public AppViewController,
                                     public ProfileDataSourceDelegate,
                                     public CollectionViewDelegateFlowLayout {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("Main");
    static inline const QString navigationScene = QStringLiteral("ProfileNavigation");
    static inline const QString sceneIdentifier = QStringLiteral("ProfileDetails");

    explicit ProfileDetailsViewController(ProfileServices services = ProfileServices::shared(), QWidget* parent = nullptr);
    ~ProfileDetailsViewController() override;

    // Not owned: the container that presents the drawer outlives it.
    ProfileDetailsDelegate* delegate() const { return delegate_; }
    void setDelegate(ProfileDetailsDelegate* delegate) { delegate_ = delegate; }

    std::optional<QString> analyticsScreenTitle() const override;

    // The actions of the screen's controls.
    void editTapped();
    void deleteTapped();
    void signOutTapped();
    void signInTapped();
    void closeButtonTapped();

    // The rows of the user (none: a guest).
    void resetProfileInfo(const Profile* user);
    void updateMessageCount(unsigned long count);

    // ProfileDataSourceDelegate
    void shouldReloadMessages() override;
    void didFinishLoadingMessages() override;
    void didFailLoadingMessages() override;
    void showShareController(const std::shared_ptr<const ShareMenu>& menu) override;
    void deleteMessage(const std::shared_ptr<MessageModel>& message) override;

    // CollectionViewDelegateFlowLayout
    void didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

    bool isLoadingMessage() const { return isLoadingMessage_; }
    ProfileDataSource* profileDataSource() const { return profileDataSource_.get(); }
    QLabel* nameLabel() const { return nameLabel_; }
    QLabel* emailLabel() const { return emailLabel_; }
    QLabel* emailTitleLabel() const { return emailTitleLabel_; }
    QLabel* messageTitleLabel() const { return messageTitleLabel_; }
    QWidget* emailStackView() const { return emailStackView_; }
    SolidButton* messageCountButton() const { return messageCountButton_; }
    Button* editProfileButton() const { return editProfileButton_; }
    Button* deleteProfileButton() const { return deleteProfileButton_; }
    SolidButton* signOutButton() const { return signOutButton_; }
    CollectionView* collectionView() const { return collectionView_; }
    ActivityIndicatorView* messageIndicator() const { return messageIndicator_; }
    // The account popup up now, if any (account action, password check or final confirmation).
    PopupViewController* accountPopup() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    void buildLayout();
    void applyColours();
    void setName(const QString& name);
    void loginChanged();
    void didDeleteAccount();
    void signOutConfirmed();
    // The chain of the account's deletion (ProfileDetailsDeletion.cpp).
    void showAccountActionPopup();
    void showDeleteOnTheWebPopup();
    void showVerifyPasswordPopup();
    void showFinalConfirmationPopup();
    void verifyPassword();
    void deleteAccountWith(PopupViewController* popup);
    void showAccountPopup(PopupViewController* popup);

    ProfileServices services_;
    ProfileDetailsDelegate* delegate_ = nullptr;
    std::unique_ptr<ProfileDataSource> profileDataSource_;
    QLabel* nameLabel_ = nullptr;
    QLabel* emailLabel_ = nullptr;
    QLabel* emailTitleLabel_ = nullptr;
    QLabel* messageTitleLabel_ = nullptr;
    QWidget* emailStackView_ = nullptr;
    SolidButton* messageCountButton_ = nullptr;
    Button* editProfileButton_ = nullptr;
    Button* deleteProfileButton_ = nullptr;
    SolidButton* signOutButton_ = nullptr;
    CollectionView* collectionView_ = nullptr;
    ActivityIndicatorView* messageIndicator_ = nullptr;
    QString signInText_;
    QString signOutText_;
    bool isLoadingMessage_ = false;
    QPointer<PopupViewController> accountPopup_;
};

}  // namespace kuldar
