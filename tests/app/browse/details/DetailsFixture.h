/*
 * Prepares a process-wide setting for tests of the details screen: cells and scenes registered, a
 * shared analytics object with a small dictionary, and a recording client to receive what is sent.
 * SetUp builds on the cards' set-up, and TearDown empties the shared state before the base takes
 * its own down. The screen subclass collects its share menus in a list, so a test can look at them
 * with nothing popping up.
 */
#pragma once

#include "app/activities/detail/ActivityDetailScenes.h"
#include "app/browse/details/strip/ContentDetailsMediaPreviewCell.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/details/ContentDetailTextCell.h"
#include "app/browse/lists/ContentDetailsSpacerCell.h"
#include "app/browse/details/ContentDetailsViewController.h"
#include "app/browse/details/ActivityCodeView.h"
#include "app/platform/SceneRegistry.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"
#include "tests/app/browse/lists/CardsFixture.h"

namespace kuldar::test {

// A details screen that keeps its share menus instead of showing them.
class RecordingDetailsScreen : public ContentDetailsViewController {
public:
    using ContentDetailsViewController::ContentDetailsViewController;
    QList<std::shared_ptr<ShareMenu>> menus;

protected:
    void presentShareMenu(const std::shared_ptr<ShareMenu>& menu) override { menus << menu; }
};

// The details cards and screen over the cards' store, with the analytics words they send.
class DetailsFixture : public CardsFixture {
protected:
    void SetUp() override {
        CardsFixture::SetUp();
        ActivityCodeView::registerNib();
        ActivityDetailScenes::registerScenes(SceneRegistry::shared());
        ContentDetailTextCell::registerNib();
        ContentDetailsSpacerCell::registerNib();
        ContentDetailsMediaPreviewCell::registerNib();
        ContentDetailsViewController::registerScenes(SceneRegistry::shared());
        const QVariantMap pages{{"mediaDetails", "Media Details"}};
        const QVariantMap events{{"shareButtonTapped", "Share Button Tapped"}, {"programShared", "Program Shared"}};
        const QVariantMap keys{{"contentId", "Content Id"}, {"from", "From"}};
        // Three tables, for page names, event names and property keys, each mapping a code key to
        // the word sent, as "from" to "From".
        Analytics::setShared(std::make_shared<const Analytics>(
            Analytics::fromDictionary({{"pageName", pages}, {"eventName", events}, {"propertyKey", keys}})));
    }
    void TearDown() override {
        // The shared analytics and the registry outlive a single test, so both are emptied here or
        // the next test would start with them.
        Analytics::setShared(nullptr);
        SceneRegistry::shared().clear();
        CardsFixture::TearDown();
    }

    RecordingAnalyticsClient client;
    // Holds the address of client, so it must stay declared after it: members are destroyed in
    // reverse order, and the client then outlives its installation.
    InstalledClient installed{&client};
};

}  // namespace kuldar::test
