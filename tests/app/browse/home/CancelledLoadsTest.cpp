#include "app/browse/home/ContinueProgramDataSource.h"
#include "app/browse/home/FeaturedActivityDataSource.h"
#include "app/browse/home/FeaturedProgramDataSource.h"
#include "app/browse/home/GettingStartedActivitiesDataSource.h"
#include "app/browse/lists/ActivityContentCollectionDataSource.h"
#include "app/browse/lists/KuldarProgramDataSource.h"
#include "app/browse/lists/UserProgramDataSource.h"
#include "app/platform/FutureEnding.h"
#include "tests/app/browse/lists/CardsFixture.h"

#include <QPromise>

#include <functional>
#include <memory>
#include <utility>

using namespace kuldar;
using namespace kuldar::test;

namespace {

// How the owner of a load drops it: a plain cancellation (its client or manager gone) or the
// service's cancellation error (a sign-out clearing the queue).
enum class Drop { plain, service };

// The loads a list starts, held until the test drops them.
class HeldLoads {
public:
    template <typename T>
    QFuture<T> hold() {
        auto promise = std::make_shared<QPromise<T>>();
        promise->start();
        drops_.append([promise](Drop drop) {
            if (drop == Drop::service)
                promise->setException(std::make_exception_ptr(Error(QStringLiteral("ServerManager"), Futures::cancelledCode, "cancelled")));
            else
                promise->future().cancel();
            promise->finish();
        });
        return promise->future();
    }
    int held() const { return int(drops_.size()); }
    void dropAll(Drop drop) {
        for (const auto& dropOne : std::exchange(drops_, {})) dropOne(drop);
    }

private:
    QList<std::function<void(Drop)>> drops_;
};

// Each kind of list with its loads held here; what they would list otherwise stays empty.
template <typename Source>
class UserPrograms : public Source {
public:
    template <typename... Args>
    explicit UserPrograms(HeldLoads& loads, Args&&... args) : Source(std::forward<Args>(args)...), loads_(loads) {}

protected:
    QFuture<bool> loadUserPrograms(const FilterModel&, bool, bool) override { return loads_.template hold<bool>(); }
    HeldLoads& loads_;
};

template <typename Source>
class Samples : public Source {
public:
    template <typename... Args>
    explicit Samples(HeldLoads& loads, Args&&... args) : Source(std::forward<Args>(args)...), loads_(loads) {}

protected:
    QFuture<void> loadKuldarPrograms(const FilterModel&, bool, bool) override { return loads_.template hold<void>(); }
    QList<ProgramModelPtr> loadedKuldarPrograms() const override { return {}; }
    HeldLoads& loads_;
};

template <typename Source>
class Activities : public Source {
public:
    template <typename... Args>
    explicit Activities(HeldLoads& loads, Args&&... args) : Source(std::forward<Args>(args)...), loads_(loads) {}

protected:
    QFuture<void> loadActivitiesWithFilter(FilterModel*, bool) override { return loads_.template hold<void>(); }
    QList<ActivityModelPtr> loadedActivities() const override { return {}; }
    HeldLoads& loads_;
};

class CancelledLoads : public CardsFixture {
protected:
    // The list's waiting is over: no spinner of its own or of a next page, no error cell, and a
    // home row has told its page that its load ended.
    static void expectDoneWaiting(const ContentCollectionDataSource& list, const NestedDataSource* row) {
        EXPECT_FALSE(list.showLoadingSection);
        EXPECT_FALSE(list.showLoadingMoreCells);
        EXPECT_FALSE(list.showsLoadMoreError());
        EXPECT_FALSE(list.showEmptySection && list.emptyCellTitle == QStringLiteral("Error")) << list.emptyCellMessage.toStdString();
        if (row) {
            EXPECT_TRUE(row->hasFinishedLoading());
        }
    }
};

// A sign-out, an account change or a quit drops the loads under way; every kind of list, on its
// own screen or as a row of the home page, stops waiting for a refresh or a next page so dropped,
// says no error, and the page waiting on its refresh hears of the end.
TEST_F(CancelledLoads, EveryKindOfListStopsWaitingWhenItsLoadIsDropped) {
    struct Kind {
        const char* name;
        std::function<std::unique_ptr<ContentCollectionDataSource>(HeldLoads&)> make;
    };
    const Kind kinds[] = {
        {"my programs", [](HeldLoads& loads) { return std::make_unique<UserPrograms<UserProgramDataSource>>(loads); }},
        {"home: continue programs", [](HeldLoads& loads) { return std::make_unique<UserPrograms<ContinueProgramDataSource>>(loads); }},
        {"sample programs", [](HeldLoads& loads) { return std::make_unique<Samples<KuldarProgramDataSource>>(loads, nullptr, FilterModel()); }},
        {"home: featured programs", [](HeldLoads& loads) { return std::make_unique<Samples<FeaturedProgramDataSource>>(loads); }},
        {"activities", [](HeldLoads& loads) { return std::make_unique<Activities<ActivityContentCollectionDataSource>>(loads); }},
        {"home: featured activities", [](HeldLoads& loads) { return std::make_unique<Activities<FeaturedActivityDataSource>>(loads); }},
        {"home: getting started", [](HeldLoads& loads) { return std::make_unique<Activities<GettingStartedActivitiesDataSource>>(loads); }},
    };
    storedProgram(QStringLiteral("Kept"));
    for (const Kind& kind : kinds) {
        for (const Drop drop : {Drop::plain, Drop::service}) {
            for (const bool nextPage : {false, true}) {
                SCOPED_TRACE(testing::Message() << kind.name << (drop == Drop::plain ? ", plain" : ", service")
                                                << (nextPage ? ", next page" : ", refresh"));
                HeldLoads loads;
                CollectionView grid;
                std::unique_ptr<ContentCollectionDataSource> list = kind.make(loads);
                list->setupWithCollectionView(&grid);
                list->setNetworkCheck([] { return true; });
                auto* row = dynamic_cast<NestedDataSource*>(list.get());
                int rowEnds = 0;
                if (row) row->setFinishedReloading([&] { ++rowEnds; });
                const FilterModel filter;
                std::optional<QFuture<void>> refreshed;
                if (nextPage) {
                    list->showLoadingMoreCells = true;
                    list->loadNextPageWithOrder(filter);
                } else {
                    refreshed = list->refreshData(filter, true);
                    EXPECT_TRUE(list->showLoadingSection);
                }
                // A home row that never pages asks nothing for a next page.
                if (loads.held() == 0) {
                    list->showLoadingMoreCells = false;
                    continue;
                }
                loads.dropAll(drop);
                settle();
                expectDoneWaiting(*list, nextPage ? nullptr : row);
                if (row && !nextPage) {
                    EXPECT_EQ(rowEnds, 1);
                }
                if (refreshed) {
                    EXPECT_TRUE(refreshed->isFinished());
                    EXPECT_FALSE(refreshed->isCanceled()) << "the page's refresh tracker would wait for good";
                }
            }
        }
    }
}

}  // namespace
