// The screens a content list opens: program and activity details, the program screen, the filter
// screen, the QR reader and the activity-code popup.
#include "app/browse/lists/ContentCollectionViewController.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/filters/FilterViewController.h"
#include "app/browse/lists/ListFilterReceiver.h"
#include "app/browse/lists/ActivityDetailsScreen.h"
#include "app/browse/lists/ProgramDetailsScreen.h"
#include "app/content/ActivityModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/platform/UINavigationController.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/foundation/util/StoreHelpers.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/popups/pickers/ActivityCodePopupScreen.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

#include <cmath>

namespace kuldar {

namespace {

// Reads the content from either pointer type. QVariant does not by itself see a shared pointer to
// a program as one to its base, hence the second test. The result is null for other senders, and
// also when the pointer held is null, so callers must check it.
ContentModelPtr contentOf(const QVariant& sender) {
    if (sender.canConvert<ContentModelPtr>()) return sender.value<ContentModelPtr>();
    if (sender.canConvert<ProgramModelPtr>()) return sender.value<ProgramModelPtr>();
    return nullptr;
}

template <typename Screen>
Screen* topOfDrawer(ViewController* destination) {
    // Both casts pass null through, so a missing destination, one that is not a drawer, or an
    // empty drawer all give null. The dynamic cast also accepts screens derived from Screen, which
    // is why prepareForSegue depends on the order of its tests.
    auto* drawer = qobject_cast<DrawerNavigationController*>(destination);
    return drawer ? dynamic_cast<Screen*>(drawer->topViewController()) : nullptr;
}

// Side of the square from which prepareFilterScreen lets the filter screen grow.
constexpr int startingSide = 50;

}  // namespace

// Gives a scene the three segues that this class performs or prepares. An identifier the scene
// already has is left alone, so a scene may bring its own version and a second call adds nothing.
void ContentCollectionViewController::registerSegues(SceneRegistry& registry, const QString& storyboard, const QString& scene) {
    const QString& main = Storyboard::mainName;
    const auto add = [&](const QString& identifier, const QString& destination, const QString& destinationStoryboard) {
        if (!registry.hasSegue(storyboard, scene, identifier))
            registry.addSegue(storyboard, scene, SegueTemplate::modal(identifier, destination, std::nullopt, destinationStoryboard));
    };
    add(activityDetailsSegue, activityDetailsScene, main);
    add(programDetailsSegue, programDetailsScene, main);
    add(filterSegue, filterScene, filterStoryboard);
}

// Chooses the preparation by the type of the destination, and by the identifier for the filter
// screen alone. A destination that matches no test is left as the base class prepared it.
void ContentCollectionViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    AppViewController::prepareForSegue(segue, sender);
    ViewController* destination = segue.destination();
    // The activity details screen is built on the program details one, so it is asked first.
    if (topOfDrawer<ActivityDetailsScreen>(destination)) setupActivityDetailsWithSegue(segue, sender);
    else if (topOfDrawer<ProgramDetailsScreen>(destination)) setupProgramDetailsWithSegue(segue, sender);
    else if (qobject_cast<CanvasContainerViewController*>(destination)) prepareCanvas(segue, sender);
    else if (segue.identifier() == filterSegue) prepareFilterScreen(segue);
}

// A program the user has stored opens as one of theirs, through a copy detached from the store.
void ContentCollectionViewController::setupProgramDetailsWithSegue(Segue& segue, const QVariant& sender) {
    auto* details = topOfDrawer<ProgramDetailsScreen>(segue.destination());
    const ContentModelPtr content = contentOf(sender);
    if (!details || !content) return;
    const std::optional<QString> identifier = content->identifier();
    // Looked up by identifier, because the sender may be a listed item and not the stored object
    // itself. Content without an identifier cannot be matched and opens as it came.
    const ProgramModelPtr stored = identifier ? ProgramModel::programFromIdentifier(*identifier) : nullptr;
    // The copy comes back as a general type. Should the cast give null, the screen falls through
    // to the sender's content instead of opening empty.
    const ProgramModelPtr copy = stored ? std::dynamic_pointer_cast<ProgramModel>(StoreHelpers::deepCopy(*stored)) : nullptr;
    if (copy) {
        details->setContent(copy);
        details->setIsMyPrograms(true);
        return;
    }
    details->setContent(content);
}

void ContentCollectionViewController::setupActivityDetailsWithSegue(Segue& segue, const QVariant& sender) {
    auto* details = topOfDrawer<ActivityDetailsScreen>(segue.destination());
    // A sender that holds neither an activity nor a challenge leaves the screen without content.
    if (!details) return;
    if (sender.canConvert<ActivityModelPtr>()) details->setActivity(sender.value<ActivityModelPtr>());
    else if (sender.canConvert<std::shared_ptr<ChallengeModel>>()) details->setChallenge(sender.value<std::shared_ptr<ChallengeModel>>());
}

void ContentCollectionViewController::prepareCanvas(Segue& segue, const QVariant& sender) {
    auto* canvas = qobject_cast<CanvasContainerViewController*>(segue.destination());
    if (canvas && sender.canConvert<ProgramModelPtr>()) canvas->setupWithProgram(sender.value<ProgramModelPtr>(), 0);
}

// Takes 90 percent of the list's width and 95 percent of its height, each capped, and rounds down.
// In a list 801 high, a wanted height of 900 gives 0.95 * 801 = 760.95, so 760, while a wanted
// height of 600 stays 600.
QSize ContentCollectionViewController::filterScreenSize(const QSizeF& viewSize, double screenHeight) {
    return QSize(int(std::floor(std::min(0.9 * viewSize.width(), filterScreenMaximumWidth))),
                 int(std::floor(std::min(0.95 * viewSize.height(), screenHeight))));
}

// A screen that states no preferred height, or is null, may use the full height of the list;
// filterScreenSize still trims that.
double ContentCollectionViewController::filterScreenHeight(ViewController* filterScreen) const {
    const int wanted = filterScreen ? filterScreen->preferredContentSize().height() : 0;
    return wanted > 0 ? wanted : height();
}

// The filter screen pops out of a small square in the middle of the list.
void ContentCollectionViewController::prepareFilterScreen(Segue& segue) {
    ViewController* destination = segue.destination();
    if (!destination) return;
    if (auto* filterScreen = qobject_cast<FilterViewController*>(destination)) {
        // Without a filter model the screen starts from an empty one.
        FilterModel options = filterModel.value_or(FilterModel());
        // The filter screen edits a copy of the choice; the list applies what it hands back.
        options.selectedFilter = selectedFilter() ? std::make_shared<FilterModel>(*selectedFilter()) : nullptr;
        filterScreen->setFilterModel(options);
        filterScreen->setDelegate(new ListFilterReceiver(this, filterScreen));
        // Must come before filterScreenHeight() is called below, which reads this height back. The
        // width is a wish: filterScreenSize narrows it in a small list.
        filterScreen->setPreferredContentSize(QSize(int(filterScreenMaximumWidth), int(FilterViewController::heightForFilterModel(options))));
    }
    // The list keeps ownership and the destination gets a plain pointer, so this object has to
    // live as long as the presentation does. Preparing another filter screen replaces it.
    filterTransitioningDelegate_ = std::make_unique<ModalTransitioningDelegate>();
    filterTransitioningDelegate_->targetSize = filterScreenSize(size(), filterScreenHeight(destination));
    filterTransitioningDelegate_->startingRect = QRect(rect().center(), QSize(startingSide, startingSide));
    destination->setTransitioningDelegate(filterTransitioningDelegate_.get());
    destination->setModalPresentationStyle(PresentationStyle::Custom);
}

void ContentCollectionViewController::filterTappedDelegate(Button* sender) {
    // The button travels as a plain QObject pointer. prepareForSegue recognises this segue by its
    // identifier and does not read the sender.
    performSegue(filterSegue, QVariant::fromValue(static_cast<QObject*>(sender)));
}

void ContentCollectionViewController::qrTappedDelegate(Button* sender) {
    // The QR reader is opened by the container's delegate and not through a segue, so without that
    // delegate the button does nothing.
    if (navContainerDelegate_) navContainerDelegate_->pressedQRButton(QVariant::fromValue(static_cast<QObject*>(sender)));
}

void ContentCollectionViewController::activityCodeTappedDelegate() {
    // The navigation controller presents the popup when there is one; a list outside any
    // navigation presents it itself.
    ViewController* presenting = navigationController();
    if (!presenting) presenting = this;
    // The popup answers later, when the list may be gone, so the block checks this pointer before
    // it performs the segue.
    QPointer<ContentCollectionViewController> self(this);
    ActivityCodePopupScreen::showPopupActivityCodeFrom(presenting, [self](const QVariant& activity) {
        // An invalid code is the popup's to tell; only a found activity opens.
        if (self && activity.canConvert<ActivityModelPtr>() && activity.value<ActivityModelPtr>())
            self->performSegue(activityDetailsSegue, activity);
    });
}

}  // namespace kuldar
