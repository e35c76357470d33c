// Loading the filter catalogues: when nothing is sent, the three requests at once, the flag, and
// what a failure leaves, over scripted requests settled by hand.
#include "app/content/filters/FilterManager.h"
#include "app/content/filters/FilterOptionsRequests.h"
#include "app/platform/Error.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QPromise>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// A JSON document has an array or an object at its root, so these two cases cover every valid
// reply. Text that does not parse comes out as an empty object.
QJsonValue json(const char* text) {
    const QJsonDocument document = QJsonDocument::fromJson(text);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// These names must match what pend() records, the verb, a space and the path, because answer() and
// fail() look requests up by them.
const QString jurisdictions = QStringLiteral("GET quev-standards/jurisdictions/");
const QString tags = QStringLiteral("GET activities/theme_tags/");
const QString options = QStringLiteral("OPTIONS activities/");

// Stands in for the server: each request is noted and left open until the test settles it, which
// lets a test choose the order of the answers and look at the state between them.
class ScriptedRequests : public FilterOptionsRequests {
public:
    bool isOnline() const override { return online; }
    QFuture<QJsonValue> get(const QString& path) override { return pend(QStringLiteral("GET ") + path); }
    QFuture<QJsonValue> optionsOnVersion2(const QString& path) override { return pend(QStringLiteral("OPTIONS ") + path); }

    // The request must have been sent already, since an unknown name finds a null promise. Events
    // are processed at the end so that follow-up work queued on the event loop has run before the
    // test goes on.
    void answer(const QString& request, const QJsonValue& reply) {
        promises.value(request)->addResult(reply);
        promises.value(request)->finish();
        QCoreApplication::processEvents();
    }
    // Settles the request with an exception in place of a result, which the manager meets when it
    // reads the future.
    void fail(const QString& request) {
        promises.value(request)->setException(Error(QStringLiteral("ServerManager"), 500, QStringLiteral("Broken")));
        promises.value(request)->finish();
        QCoreApplication::processEvents();
    }

    bool online = true;
    QStringList sent;
    // Holds the latest promise for each request; sending the same request again replaces the
    // earlier one. The map also keeps open promises alive, because a QPromise destroyed before it
    // is finished cancels its future.
    QMap<QString, std::shared_ptr<QPromise<QJsonValue>>> promises;

private:
    QFuture<QJsonValue> pend(const QString& request) {
        auto promise = std::make_shared<QPromise<QJsonValue>>();
        promise->start();
        promises.insert(request, promise);
        sent.append(request);
        return promise->future();
    }
};

class FilterOptionsLoad : public ::testing::Test {
protected:
    void SetUp() override { manager.setRequests(&requests); }
    // The entries are out of order on purpose, so the sorted catalogues checked later cannot
    // simply be the order of arrival.
    void answerAll() {
        requests.answer(jurisdictions, json(R"([{"id": 9, "abbreviation": "NGSS"}, {"id": 4, "abbreviation": "CSTA"}])"));
        requests.answer(tags, json(R"([{"slug": "space"}, {"slug": "Music"}, {"slug": "art"}])"));
        requests.answer(options, json(R"({"activity_model_options": {"ages": {"min": 3, "max": 4, "names": ["A", "B"]},
                                           "languages": [{"value": 2, "name": "Deutsch"}, {"value": 1, "name": "Afrikaans"}]}})"));
    }

    // Declared before the manager, which keeps a pointer to it, so it is destroyed after the
    // manager.
    ScriptedRequests requests;
    FilterManager manager;
};

TEST_F(FilterOptionsLoad, NothingIsSentOfflineOrWhileLoadingOrLoaded) {
    struct Case {
        const char* what;
        bool online;
        qint64 state;
    };
    // Each row has a single reason to send nothing: the offline row is not loaded yet, and the
    // other two are online.
    for (const Case& c : {Case{"offline", false, 0}, Case{"loading", true, 1}, Case{"loaded", true, 2}}) {
        requests.online = c.online;
        manager.setFilterOptionsInitializationState(c.state);
        QFuture<void> load = manager.initializeFilterOptionsFromServer();
        // A call that sends nothing returns a finished future, so a caller waiting on it is not
        // held up.
        EXPECT_TRUE(load.isFinished()) << c.what;
        EXPECT_EQ(manager.filterOptionsInitializationState(), c.state) << c.what;
    }
    EXPECT_TRUE(requests.sent.isEmpty());
}

TEST_F(FilterOptionsLoad, ThreeRequestsAtOnceThenLoadedWithSortedCatalogues) {
    QFuture<void> load = manager.initializeFilterOptionsFromServer();
    EXPECT_EQ(manager.filterOptionsInitializationState(), FilterManager::Loading);
    EXPECT_EQ(requests.sent, (QStringList{jurisdictions, tags, options})) << "all three before any answer";
    // This second future is finished although the first load is still open, so it does not tell
    // when the catalogues arrive.
    EXPECT_TRUE(manager.initializeFilterOptionsFromServer().isFinished()) << "a second quick call sends nothing";
    EXPECT_EQ(requests.sent.size(), 3);

    answerAll();
    EXPECT_TRUE(load.isFinished());
    EXPECT_EQ(manager.filterOptionsInitializationState(), FilterManager::Loaded);
    ASSERT_EQ(manager.jurisdictions().size(), 2);
    EXPECT_EQ(manager.jurisdictions()[0]->displayName(), "CSTA");
    QStringList slugs;
    for (const auto& tag : manager.tags()) slugs.append(*tag->value());
    // A plain comparison by character code would put "Music" before "art", because capitals come
    // first.
    EXPECT_EQ(slugs, (QStringList{"art", "Music", "space"})) << "case does not order the tags";
    ASSERT_EQ(manager.languages().size(), 2);
    EXPECT_EQ(manager.languages()[0]->displayName(), "Afrikaans");
    EXPECT_EQ(manager.gradeLevels()->minValue(), 3);
    EXPECT_EQ(manager.gradeLevels()->displayNames(), (QStringList{"A", "B"}));
}

TEST_F(FilterOptionsLoad, AnyFailureGoesBackToNotLoadedAndKeepsWhatCame) {
    // Starts without tags, so the empty list below shows that the failed request added none.
    manager.setTags({});
    manager.initializeFilterOptionsFromServer();
    requests.answer(jurisdictions, json(R"([{"id": 9, "abbreviation": "NGSS"}])"));
    requests.fail(tags);
    EXPECT_EQ(manager.filterOptionsInitializationState(), FilterManager::NotLoaded) << "at the first failure";
    requests.answer(options, QJsonValue(3));  // no object: does not read
    EXPECT_EQ(manager.filterOptionsInitializationState(), FilterManager::NotLoaded);
    EXPECT_EQ(manager.jurisdictions().size(), 1) << "a catalogue that came stays";
    EXPECT_TRUE(manager.tags().isEmpty());
    // The options reply could not be read, so the 15 default grade names were not replaced.
    EXPECT_EQ(manager.gradeLevels()->displayNames().size(), 15) << "the default scale stays";

    // The next caller tries again; an options reply without grade names keeps the scale.
    manager.initializeFilterOptionsFromServer();
    // Three requests from the first round and three from this one: a failed load does not block
    // the next.
    EXPECT_EQ(requests.sent.size(), 6);
    requests.answer(jurisdictions, json("[]"));
    requests.answer(tags, json("[]"));
    requests.answer(options, json(R"({"activity_model_options": {"ages": {"min": 1, "max": 1, "names": []}, "languages": []}})"));
    EXPECT_EQ(manager.filterOptionsInitializationState(), FilterManager::Loaded);
    EXPECT_EQ(manager.gradeLevels()->displayNames().size(), 15);
}

TEST_F(FilterOptionsLoad, ALoadRestartedByTheShellKeepsTheFlagToItself) {
    manager.initializeFilterOptionsFromServer();
    // Keeps the first round's promises. The second round replaces them in the map, and without
    // this copy they would be destroyed and their futures cancelled before they could be answered
    // late.
    const auto first = requests.promises;
    // Resetting the flag by hand is what lets the next call send again while the first round is
    // still open.
    manager.setFilterOptionsInitializationState(FilterManager::NotLoaded);
    manager.initializeFilterOptionsFromServer();
    EXPECT_EQ(requests.sent.size(), 6);
    // The first round's answers come in late.
    for (const auto& promise : first) {
        // Settled directly, because answer() would find the second round's promises under the same
        // names.
        promise->addResult(json("[]"));
        promise->finish();
    }
    QCoreApplication::processEvents();
    // All three late answers are in, yet the flag still belongs to the second round, which has no
    // answer so far. Only that round may set it to loaded.
    EXPECT_EQ(manager.filterOptionsInitializationState(), FilterManager::Loading);
    answerAll();
    EXPECT_EQ(manager.filterOptionsInitializationState(), FilterManager::Loaded);
}

}  // namespace
}  // namespace kuldar
