/*
 * Shows one content item as a list of cards and runs the screen around it: title, bar buttons,
 * footer area, robots sheet and the watch on a stored program. Content and the my-programs flag
 * are given first; loading then builds the data source from them, starts the watch and fills the
 * list. From there the list asks this screen for sizes and display work, which it passes on to the
 * data source. When the store reports the watched program deleted, the screen pops or dismisses
 * itself.
 */
#include "app/browse/details/ContentDetailsViewController.h"

#include "app/browse/details/ContentDetailsCreatorCell.h"
#include "app/browse/details/SupportedRobotsViewController.h"
#include "app/analytics/Analytics.h"
#include "app/browse/lists/ContentCollectionViewController.h"
#include "app/content/records/ContentModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringTable.h"
#include "app/platform/Segue.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/store/ObjectStore.h"
#include "app/ui/screens/ViewControllerBarItems.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/NamedColorRole.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

#include <QBoxLayout>
#include <QScrollBar>

namespace kuldar {

namespace {

// The status as a plain integer, because it is passed to the store query as an argument and
// compared with the databaseStatus column there.
constexpr qint64 deletePending = qint64(ProgramDatabaseStatus::Deleted);
constexpr int stackDepthForPopToRoot = 3;

}  // namespace

// The footer widgets exist only when withFooter is set, so other code must test footerContainer_
// for null, as setupDataSource does when it picks the spacer height.
ContentDetailsViewController::ContentDetailsViewController(bool withFooter, QWidget* parent) : AppViewController(parent) {
    collectionView_ = new CollectionView(this);
    collectionView_->setObjectName(QStringLiteral("collectionView"));
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(collectionView_);
    if (withFooter) {
        // The footer is left out of the fill layout, so the list keeps the full height and its
        // cards can scroll beneath it. Being made after the list, it stacks above it.
        footerContainer_ = new QWidget(this);
        footerContainer_->setObjectName(QStringLiteral("footerContainer"));
        footerContainer_->setFixedHeight(int(footerHeightWithFooter));
        footerWhiteOutView_ = new QWidget(footerContainer_);
        footerWhiteOutView_->setObjectName(QStringLiteral("footerWhiteOutView"));
        auto* whiteOut = new QVBoxLayout(footerContainer_);
        whiteOut->setContentsMargins(0, 0, 0, 0);
        whiteOut->addWidget(footerWhiteOutView_);
        showFooterOpaque();
    }
    // The list's insets are margins around its viewport: they show the page's background, as the
    // list does between its cards, not whatever lies under the screen (a drawer over another screen).
    collectionView_->setBackgroundRole(QPalette::Window);
    NamedColorRole::follow(collectionView_, QPalette::Window, QStringLiteral("collectionBackgroundColor"));
    // The virtual call is resolved at each scroll step, so a subclass's own footer update is
    // reached even though the connection is made in this base constructor.
    connect(collectionView_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { updateFooterView(); });
}

// Ends the watch before the members are destroyed, so no store change is delivered to a
// half-destroyed screen.
ContentDetailsViewController::~ContentDetailsViewController() { updateToken_.invalidate(); }

// Before loading there is no data source, so the content is just kept and setupDataSource picks it
// up later. Once the list is up, the data source holds its own pointer and has to be told of the
// replacement.
void ContentDetailsViewController::setContent(const std::shared_ptr<ContentModel>& content) {
    if (content_ && contentDetailDataSource_) contentDetailDataSource_->updateContent(content);
    content_ = content;
}

// The order matters: the delegate and data source must be in place before reloadData, which asks
// them for counts, cells and sizes. A title of blanks only is trimmed to nothing, so the screen
// then falls back to defaultTitle, "Media" here.
void ContentDetailsViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    if (content_) addShareButton();
    const QString title = content_ ? content_->title().value_or(QString()).trimmed() : QString();
    setTitle(title.isEmpty() ? defaultTitle() : title);
    collectionView_->setContentInset({listVerticalInset, listSideInset, listVerticalInset, listSideInset});
    collectionView_->setDelegate(this);
    setupDataSource();
    watchProgram();
    collectionView_->reloadData();
}

// The stack is settled only once the screen is about to show (it loads while joining it).
void ContentDetailsViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    UINavigationController* stack = navigationController();
    // On an empty stack value(0) gives null instead of failing, so the comparison is simply false.
    const bool rootOfStack = stack && stack->viewControllers().value(0) == this;
    if (!rootOfStack || hasCloseButton_) return;
    // The flag keeps a second appearance, for example after a covering screen closes, from adding
    // another close button.
    hasCloseButton_ = true;
    addCloseBarButtonItem(*this);  // in place of the back button
}

void ContentDetailsViewController::addShareButton() {
    // The tap handler looks up the last right item when it runs, not now, so it hands over the
    // view the button has by then. It relies on the share button staying last in the list, which
    // is why it is appended below.
    auto* share = BarButtonItem::image(QIcon(ImageColor::bundledImageNamed(QStringLiteral("share")).pixmap()), [this] {
        shareButtonTapped(navigationItem()->rightItems().isEmpty() ? nullptr : navigationItem()->rightItems().last()->view());
    });
    share->setAccessibilityLabel(localized(QStringLiteral("Share")));
    QList<BarButtonItem*> items = navigationItem()->rightItems();
    items.append(share);
    navigationItem()->setRightItems(items);
}

void ContentDetailsViewController::setupDataSource() {
    // The content and the my-programs flag are read once here, so the flag has to be set before
    // the screen loads.
    contentDetailDataSource_ = std::make_unique<ProgramDetailsDataSource>(collectionView_, content_, this, isMyPrograms_);
    // The height goes to the closing spacer row: 60 with a footer, so the last card can be
    // scrolled clear of it, and 10 without one.
    contentDetailDataSource_->setFooterHeight(footerContainer_ ? footerHeightWithFooter : footerHeightWithoutFooter);
    collectionView_->setDataSource(contentDetailDataSource_.get());
}

QString ContentDetailsViewController::defaultTitle() const { return localized(QStringLiteral("Media")); }

std::optional<QString> ContentDetailsViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::mediaDetails); }

// A stored program shown here is watched, so the screen never shows one deleted elsewhere.
void ContentDetailsViewController::watchProgram() {
    const auto program = std::dynamic_pointer_cast<ProgramModel>(content_);
    ObjectStore* store = ObjectStore::defaultStore();
    // Content that is not a program, or a process without a default store, is shown without a
    // watch.
    if (!program || !store) return;
    // A program may be known by its local id or its identifier, so either one matches. Rows
    // already marked deleted are excluded, so a leftover row is not picked for the watch.
    const StoreResults matches = store->objects(ProgramModel::storedClass()->schema.className,
                                                QStringLiteral("(localId == %@ OR identifier == %@) AND databaseStatus != %@"),
                                                {program->localId().value_or(QString()), program->identifier().value_or(QString()), deletePending});
    if (matches.isEmpty()) return;
    watchedProgram_ = std::dynamic_pointer_cast<ContentModel>(matches.at(0));
    if (!watchedProgram_) return;
    // The callback holds a guarded pointer, which turns null when the screen is destroyed, so a
    // late notice does nothing.
    QPointer<ContentDetailsViewController> self(this);
    updateToken_ = store->observe(watchedProgram_, [self](const ObjectChange& change) {
        if (self) self->programDidChange(change.deleted);
    });
}

// Changes other than deletion are ignored. The watch is dropped before leaving, so a further
// notice cannot start a second exit while the first is still animating.
void ContentDetailsViewController::programDidChange(bool deleted) {
    if (!deleted) return;
    updateToken_.invalidate();
    UINavigationController* stack = navigationController();
    // With three or more screens, such as root, list and details, it returns to the root. With
    // two, one or no stack, the screen is dismissed instead.
    if (stack && stack->viewControllers().size() >= stackDepthForPopToRoot) stack->popToRootViewController(true);
    else dismiss(true);
}

std::optional<QSizeF> ContentDetailsViewController::sizeForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    // Without a data source the answer is empty rather than a zero size, so no size is claimed for
    // the row.
    return contentDetailDataSource_ ? contentDetailDataSource_->sizeForItemAtIndexPath(collectionView, indexPath) : std::nullopt;
}

void ContentDetailsViewController::willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) {
    if (contentDetailDataSource_) contentDetailDataSource_->willDisplayCell(collectionView, cell, indexPath);
}

void ContentDetailsViewController::robotAreaTapped() { performSegue(supportedRobotsSegue); }

void ContentDetailsViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    AppViewController::prepareForSegue(segue, sender);
    auto* robots = qobject_cast<SupportedRobotsViewController*>(segue.destination());
    // Segues to other destinations pass through here too, and need nothing beyond the base class's
    // work.
    if (!robots) return;
    robots->setupWithSupportedRobots(supportedRobots());
    // The screen owns the transition object, so it outlives this call and lasts while the sheet is
    // up. The next robots segue replaces it.
    supportedRobotsTransitioningDelegate_ = std::make_unique<ModalTransitioningDelegate>();
    supportedRobotsTransitioningDelegate_->prepareSheet(*robots, rect(), robots->presentedSizeForWidth(width()));
}

QList<RobotModel> ContentDetailsViewController::supportedRobots() const { return robotsOf(content_.get()); }

// A null item gives an empty list and null entries are skipped: three robots with one null yield
// two models, in their original order.
QList<RobotModel> ContentDetailsViewController::robotsOf(const ContentCreator* item) {
    QList<RobotModel> compatible;
    if (item)
        for (const auto& robot : item->compatibleRobots())
            if (robot) compatible << robot->toRobotModel();
    return compatible;
}

void ContentDetailsViewController::contentDetailsCreatorInterfaceStyleDidChange(ContentDetailsCreatorCell* cell) {
    // The cell may no longer be in the list when the style changes. It then has no index path and
    // nothing is reloaded.
    if (const std::optional<IndexPath> path = collectionView_->indexPathForCell(cell)) collectionView_->reloadItemsAtIndexPaths({*path});
}

void ContentDetailsViewController::registerScenes(SceneRegistry& registry) {
    const QString& main = Storyboard::mainName;
    registry.registerScene(main, sceneIdentifier, [] { return new ContentDetailsViewController; });
    registry.addSegue(main, sceneIdentifier,
                      SegueTemplate::modal(supportedRobotsSegue, SupportedRobotsViewController::sceneIdentifier, std::nullopt,
                                           Storyboard::activitiesName));
    // The content lists open a program's details in a drawer, until the programs library's own
    // details screen takes the scene over.
    registry.registerScene(main, ContentCollectionViewController::programDetailsScene,
                           [] { return new DrawerNavigationController(SceneRegistry::shared().instantiate(Storyboard::mainName, sceneIdentifier)); });
}

}  // namespace kuldar
