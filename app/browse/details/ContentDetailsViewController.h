#pragma once

#include "app/browse/details/ContentDetailsDelegate.h"
#include "app/browse/details/ProgramMediaPresenting.h"
#include "app/browse/details/ProgramDetailsDataSource.h"
#include "app/browse/lists/ProgramDetailsScreen.h"
#include "app/platform/store/NotificationToken.h"
#include "app/ui/kit/cells/CollectionViewDelegateFlowLayout.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"
#include "app/ui/screens/AppViewController.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

namespace kuldar {

class CollectionView;
class RobotModel;
class ContentCreator;
class ContentModel;
class ShareItem;
class SceneRegistry;
class ShareMenu;

// One content item (a shared program or media project) as a list of cards with a fixed footer,
// the share button and the supported-robots pop-out; the base of the activity detail, program
// details and answer review screens, which replace the operations marked virtual. A shown
// stored program is watched: deleted elsewhere, the screen leaves. Main thread only.
class ContentDetailsViewController : public AppViewController,
                                     public ContentDetailsDelegate,
                                     public CollectionViewDelegateFlowLayout,
                                     public ProgramDetailsScreen {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("ContentDetailsViewController");
    static inline const QString supportedRobotsSegue = QStringLiteral("showMediaSupportedRobotsSegue");
    static constexpr double gradientHeight = 40;
    static constexpr double gradientTopAlpha = 0;
    static constexpr double gradientBottomAlpha = 0.9;
    static constexpr double footerHeightWithFooter = 60;
    static constexpr double footerHeightWithoutFooter = 10;
    static constexpr double listVerticalInset = 10;
    static constexpr double listSideInset = 2;

    // `withFooter`: the screen has the fixed footer area (subclasses with an action button).
    explicit ContentDetailsViewController(bool withFooter = false, QWidget* parent = nullptr);
    ~ContentDetailsViewController() override;

    const std::shared_ptr<ContentModel>& content() const { return content_; }
    void setContent(const std::shared_ptr<ContentModel>& content) override;
    bool isMyPrograms() const { return isMyPrograms_; }
    void setIsMyPrograms(bool isMyPrograms) override { isMyPrograms_ = isMyPrograms; }

    CollectionView* collectionView() const { return collectionView_; }
    QWidget* footerContainer() const { return footerContainer_; }
    QWidget* footerWhiteOutView() const { return footerWhiteOutView_; }
    QWidget* gradientView() const { return gradientView_; }
    double bottomSpacing() const { return bottomSpacing_; }
    ProgramDetailsDataSource* contentDetailDataSource() const { return contentDetailDataSource_.get(); }
    bool isWatchingProgram() const { return watchedProgram_ != nullptr; }
    // Whether the content service is reachable (the server manager's answer unless a test sets one).
    void setNetworkCheck(std::function<bool()> isOnline);
    bool isOnline() const;

    // Overridden by the screens built on this one.
    virtual void setupDataSource();
    virtual QString defaultTitle() const;
    std::optional<QString> analyticsScreenTitle() const override;
    virtual double footerHeightOffset() const { return 3; }
    virtual double bottomAnchorOffset() const;
    virtual void updateFooterView();
    virtual bool userIsLoggedInFromSender(QObject* sender);
    virtual void shareButtonTapped(QObject* sender);
    void prepareForSegue(Segue& segue, const QVariant& sender) override;

    // The share sheet with the content's texts and, when given, the program's file.
    void showShareSheetWithFileItem(const std::shared_ptr<const ShareItem>& fileItem, QObject* sender);
    std::shared_ptr<ShareMenu> shareMenuWithFileItem(const std::shared_ptr<const ShareItem>& fileItem) const;

    void contentDetailsPreviewCellDidTapImageView(QWidget* imageView, const IndexPath& indexPath) override;
    void robotAreaTapped() override;
    void contentDetailsCreatorInterfaceStyleDidChange(ContentDetailsCreatorCell* cell) override;

    std::optional<QSizeF> sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    void willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) override;

    // The screen registered as "Main" / "ContentDetailsViewController" and in the drawer
    // "Main" / "ProgramDetailsNavigation", with its supported-robots segue.
    static void registerScenes(SceneRegistry& registry);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    void resizeEvent(QResizeEvent* event) override;
    // Stops a full-screen view of the media that is still up (an inline video plays in the screen).
    void dismissMediaPresenter();
    // Hands the menu to the desktop's share menu; tests record it instead.
    virtual void presentShareMenu(const std::shared_ptr<ShareMenu>& menu);
    // The style the footer fade follows.
    bool isDarkStyle() const;
    // The robots the supported-robots pop-out lists: the content's.
    virtual QList<RobotModel> supportedRobots() const;
    static QList<RobotModel> robotsOf(const ContentCreator* item);

private:
    void addShareButton();
    void watchProgram();
    void programDidChange(bool deleted);
    void layoutFooter();
    void updateGradient();
    // The footer's resting look, opaque in the screen's style: what screens that never fade it show.
    void showFooterOpaque();

    std::shared_ptr<ContentModel> content_;
    bool isMyPrograms_ = false;
    bool hasCloseButton_ = false;
    CollectionView* collectionView_ = nullptr;  // children of the screen
    QWidget* footerContainer_ = nullptr;
    QWidget* footerWhiteOutView_ = nullptr;
    QPointer<QWidget> gradientView_;
    double bottomSpacing_ = 0;
    std::unique_ptr<ProgramDetailsDataSource> contentDetailDataSource_;
    std::unique_ptr<ProgramMediaPresenting::Shown> mediaPresenter_;
    std::unique_ptr<ModalTransitioningDelegate> supportedRobotsTransitioningDelegate_;
    std::shared_ptr<ContentModel> watchedProgram_;
    NotificationToken updateToken_;
    std::function<bool()> isOnline_;
};

}  // namespace kuldar
