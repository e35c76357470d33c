/*
 * Checks the predicate texts, sorting and live behaviour of query results. Each test starts from
 * the same five notes, and most compare the identifiers found, in order, with a list worked out
 * from those rows. Without a sort the results come in the order of addition, here a to e. Texts
 * the store doesn't understand must raise an error rather than find nothing.
 */
#include "tests/app/platform/store/StoreFixture.h"

using namespace kuldar;
using namespace kuldar::test;

namespace {

class StoreQueryTest : public StoreTest {
protected:
    // Runs before each test on a store in a new folder, so changes made by one test don't reach
    // another.
    void SetUp() override {
        open();
        // identifier, status, rank; "d" has no title.
        const struct {
            const char* identifier;
            int status;
            int rank;
        } rows[] = {{"a", 0, 3}, {"b", 1, 1}, {"c", 2, 2}, {"d", 1, 1}, {"e", 0, 5}};
        store->write([&] {
            for (const auto& row : rows) {
                auto made = note(row.identifier, {}, row.rank);
                made->setValue("status", row.status);
                // note() has already filled in "Note d", so the title must be cleared explicitly
                // to give the nil comparisons a match.
                if (QString(row.identifier) == "d") made->setValue("title", QVariant());
                store->addOrUpdate(made);
            }
        });
    }
};

// Arguments fill the placeholders from left to right. In the case with parentheses "a" and "b"
// pass the first part, and "b" then falls out because its status is 1.
TEST_F(StoreQueryTest, PredicatesAsTheCallersWriteThem) {
    const struct {
        const char* format;
        QVariantList arguments;
        QStringList found;
    } cases[] = {
        {"identifier == %@", {"c"}, {"c"}},
        {"identifier = %@", {"c"}, {"c"}},
        {"status == %@ OR status == %@", {1, 2}, {"b", "c", "d"}},
        {"status != %@", {0}, {"b", "c", "d"}},
        {"(identifier == %@ OR identifier == %@) AND status != %@", {"a", "b", 1}, {"a"}},
        {"status == %@ && title != nil", {1}, {"b"}},
        {"title == nil || rank == %@", {5}, {"d", "e"}},
        {"status == %@", {"1"}, {"b", "d"}},  // an argument is read in its property's type
        {"identifier == %@", {"x' OR 1=1 --"}, {}},  // bound, never part of the SQL
    };
    for (const auto& check : cases) {
        SCOPED_TRACE(check.format);
        EXPECT_EQ(identifiers(store->objects("Note", check.format, check.arguments)), check.found);
    }
    // Without a predicate all five notes are found, the one without a title included.
    EXPECT_EQ(store->objects("Note").count(), 5);
}

// Titles with the characters a search must not treat as patterns or quotes.
TEST_F(StoreQueryTest, ContainsIgnoringCaseMatchesTheTextLiterally) {
    // The titles are chosen in pairs of near misses: "kate's" finds only "a", as "d" has no
    // apostrophe, while "KATE" finds both. "%" and "_" would match far more than one title if they
    // were taken as LIKE patterns.
    const struct {
        const char* identifier;
        const char* title;
    } titled[] = {{"a", "Kate's Robot"}, {"b", "100% Fun"}, {"c", "snake_case"}, {"d", "KATES ROBOT"}, {"e", "Plain Élan ΣΟΦΊΑ"}};
    // This also gives "d" a title, so all five notes can be searched.
    store->write([&] {
        for (const auto& row : titled) store->objectForPrimaryKey("Note", row.identifier)->setValue("title", row.title);
    });
    const struct {
        const char* format;
        QVariantList arguments;
        QStringList found;
    } cases[] = {
        {"title CONTAINS[c] %@", {"kate's"}, {"a"}},
        {"title CONTAINS[c] %@", {"KATE"}, {"a", "d"}},
        {"title CONTAINS[c] %@", {"%"}, {"b"}},
        {"title CONTAINS[c] %@", {"_"}, {"c"}},
        {"title CONTAINS[c] %@", {"' OR 1=1 --"}, {}},
        {"title contains[C] %@ AND status == %@", {"robot", 1}, {"d"}},
        {"title CONTAINS[c] %@ OR identifier CONTAINS[c] %@", {"plain", "B"}, {"b", "e"}},
        // Every letter's case is folded, not only ASCII's; accents still count.
        {"title CONTAINS[c] %@", {"élan"}, {"e"}},
        {"title CONTAINS[c] %@", {"PLAIN ÉLAN"}, {"e"}},
        {"title CONTAINS[c] %@", {"σοφία"}, {"e"}},
        {"title CONTAINS[c] %@", {"elan"}, {}},
    };
    for (const auto& check : cases) {
        SCOPED_TRACE(check.format);
        EXPECT_EQ(identifiers(store->objects("Note", check.format, check.arguments)), check.found);
    }
    // Neither nil as the text to look for nor a CONTAINS without its [c] is accepted.
    EXPECT_STORE_ERROR(store->objects("Note", "title CONTAINS[c] nil", {}), StoreErrorCode::BadPredicate);
    EXPECT_STORE_ERROR(store->objects("Note", "title CONTAINS %@", {"a"}), StoreErrorCode::BadPredicate);
}

TEST_F(StoreQueryTest, AnyOfAListFindsTheRecordsListingAValue) {
    store->write([&] {
        // The records returned by addOrUpdate() go into the lists, so several notes link to the
        // same tag instead of adding a new one each time.
        const RecordPtr red = store->addOrUpdate(tag("red"));
        const RecordPtr blue = store->addOrUpdate(tag("blue"));
        store->objectForPrimaryKey<Note>("a")->setList("tags", {red, blue});
        store->objectForPrimaryKey<Note>("b")->setList("tags", {blue});
        store->objectForPrimaryKey<Note>("c")->setList("tags", {red});
    });
    EXPECT_EQ(identifiers(store->objects("Note", "ANY tags.name == %@", {"red"})), (QStringList{"a", "c"}));
    // "blue" is listed by "a" and "b", and status 1 leaves "b". The keyword is accepted in lower
    // case too.
    EXPECT_EQ(identifiers(store->objects("Note", "any tags.name == %@ AND status == %@", {"blue", 1})), (QStringList{"b"}));
    EXPECT_EQ(identifiers(store->objects("Note", "ANY tags.name == %@", {"red' --"})), QStringList{});
    EXPECT_TRUE(identifiers(store->objects("Note", "ANY tags.name == %@", {"green"})).isEmpty());
    // In turn: a property that isn't a list, a field that tags don't have, a list without a field,
    // and a comparison other than equality.
    for (const char* format : {"ANY title.name == %@", "ANY tags.colour == %@", "ANY tags == %@", "ANY tags.name != %@"}) {
        SCOPED_TRACE(format);
        EXPECT_STORE_ERROR(store->objects("Note", format, {"red"}), StoreErrorCode::BadPredicate);
    }
}

// The store must refuse these texts with an error; an empty result would look like a valid query
// that found nothing.
TEST_F(StoreQueryTest, ATextThatDoesNotFitIsRefused) {
    const struct {
        const char* format;
        QVariantList arguments;
    } cases[] = {
        {"colour == %@", {"red"}},                 // no such property
        {"attachment == %@", {"x"}},               // a link, not a value
        {"identifier == %@", {}},                  // too few arguments
        {"identifier == %@", {"a", "b"}},          // too many
        {"(identifier == %@", {"a"}},              // not closed
        {"identifier > %@", {"a"}},                // not a comparison the store knows
        {"identifier == 'a'", {}},                 // values only come as arguments
        {"identifier == %@; DROP TABLE", {"a"}},   // left over
        {"rank == %@", {"three"}},                 // not a number
    };
    for (const auto& check : cases) {
        SCOPED_TRACE(check.format);
        // The class and the placeholders' syntax are valid in every case, so the error comes from
        // the single misfit noted beside it.
        EXPECT_STORE_ERROR(store->objects("Note", check.format, check.arguments), StoreErrorCode::BadPredicate);
    }
    // A link can't be sorted by, and this is reported as a bad property, as no predicate is
    // involved.
    EXPECT_STORE_ERROR(store->objects("Note").sorted({{"attachment"}}), StoreErrorCode::BadProperty);
}

TEST_F(StoreQueryTest, SortsByOneOrSeveralFieldsThenByAddition) {
    // "b" and "d" share rank 1 and keep the order in which they were added.
    EXPECT_EQ(identifiers(store->objects("Note").sorted({{"rank"}})), (QStringList{"b", "d", "c", "a", "e"}));
    // Descending order turns the ranks round but not the tie: "b" still comes before "d".
    EXPECT_EQ(identifiers(store->objects("Note").sorted({{"rank", false}})), (QStringList{"e", "a", "c", "b", "d"}));
    // Status 2 puts "c" first. "b" and "d" are equal in status and rank, so the descending
    // identifier decides for "d". The notes with status 0 follow by rank, "a" with 3 before "e"
    // with 5.
    EXPECT_EQ(identifiers(store->objects("Note").sorted({{"status", false}, {"rank"}, {"identifier", false}})),
              (QStringList{"c", "d", "b", "a", "e"}));
    EXPECT_EQ(identifiers(store->objects("Note", "status != %@", {2}).sorted({{"rank"}})), (QStringList{"b", "d", "a", "e"}));
}

TEST_F(StoreQueryTest, ResultsFollowTheStoreAlsoInsideATransaction) {
    // The same results object is read at each step below and never fetched again.
    const StoreResults changed = store->objects("Note", "status == %@", {1});
    EXPECT_EQ(changed.count(), 2);
    store->beginWrite();
    store->objectForPrimaryKey("Note", "a")->setValue("status", 1);
    // The write is not committed yet, but the results already include "a".
    EXPECT_EQ(identifiers(changed), (QStringList{"a", "b", "d"}));
    // Cancelling gives "a" its status 0 back, and the results drop it without a new query.
    store->cancelWrite();
    EXPECT_EQ(identifiers(changed), (QStringList{"b", "d"}));
}

}  // namespace
