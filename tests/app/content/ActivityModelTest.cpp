// An activity as the service's list pages and details replies describe it: reading, the grade
// rules, the derived values and the merge of a details reply into a list entry.
#include "app/content/ActivityModel.h"
#include "app/content/filters/FilterManager.h"
#include "app/platform/Error.h"
#include "tests/support/content/FakeContentService.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace kuldar {
namespace {

// A missing or unreadable file only records a failure here and the helper goes on: unparsable text
// gives a null document, whose object() is empty. Each test then sees an activity or a page with
// nothing in it, so the first failure reported is the one to read.
QJsonValue fixture(const QString& path) {
    QFile file(test::FakeContentService::defaultFixtures() + QLatin1Char('/') + path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The fixture is read anew on every call, so a test may change the entries it gets without
// touching those of another. The file's path spells the request it answers, the featured list's
// first page. The entries keep their grades as read, without the step that details() adds.
QList<ActivityModelPtr> listPage() {
    QList<ActivityModelPtr> activities;
    for (const QJsonValue& entry : fixture("api/v2/activities/GET@featured=1&types=public.json").toObject().value("results").toArray())
        activities.append(ActivityModel::fromJson(entry));
    return activities;
}

ActivityModelPtr details() {
    ActivityModelPtr read = ActivityModel::fromJson(fixture("api/v1/activities/act-7/GET.json"));
    // Reading alone does not name the grades on the scale, so the conversion is a step of its own.
    // It must run once per reading, because its results are valid inputs too: "3" becomes "1", and
    // a second run would turn that into "Pre-K".
    read->convertV1ResponseGradeLevelsToV2ResponseGradeLevels();
    return read;
}

std::shared_ptr<TagModel> tag(const char* title) { return TagModel::fromJson(QJsonObject{{"title", title}}); }

TEST(ActivityModel, AListEntryIsReadByTheKeyTable) {
    const QList<ActivityModelPtr> page = listPage();
    // Stops the test here when the page is short, since at() below must not be asked for an entry
    // that does not exist.
    ASSERT_EQ(page.size(), 2);
    const ActivityModel& maze = *page.at(0);
    EXPECT_EQ(maze.identifier(), "act-7");
    EXPECT_EQ(maze.latestPublicId(), "pub-7");
    EXPECT_EQ(maze.activityDescription(), "Drive through the maze.");
    EXPECT_EQ(maze.minimumGrade(), "3");
    EXPECT_EQ(maze.maximumGrade(), "5");
    // QDateTime compares moments, not spellings, so the expected value has to name UTC; without a
    // zone it would be taken as local time and the result would hang on the machine's settings.
    EXPECT_EQ(maze.createdDate(), QDateTime(QDate(2024, 3, 1), QTime(8, 30), QTimeZone::utc()));
    EXPECT_FALSE(maze.modifiedDate()) << "another date form is no date";
    EXPECT_EQ(maze.favoriteCount(), 4);
    EXPECT_TRUE(maze.canBeShared());
    EXPECT_FALSE(maze.defaultProgram()) << "a starting program without id is none";
    EXPECT_TRUE(maze.steps().isEmpty());
    ASSERT_EQ(maze.compatibleRobots().size(), 1);
    EXPECT_EQ(maze.compatibleRobots().first()->identifier(), 2);
    EXPECT_EQ(maze.creatorName(), "Kuldar Quev");
    EXPECT_EQ(maze.thumbnailUrl(), "https://img.example/act-7-thumb.png");
    EXPECT_FALSE(maze.regularSizeUrl());
    EXPECT_EQ(maze.tagString(), "Math, Robotics Club");

    const ActivityModel& lights = *page.at(1);
    EXPECT_FALSE(lights.activityDescription()) << "a description that is no text";
    EXPECT_EQ(lights.minimumGrade(), "K");
    EXPECT_EQ(lights.maximumGrade(), "12+");
    EXPECT_EQ(lights.thumbnailUrl(), "https://img.example/act-8-t.png");
    EXPECT_EQ(lights.regularSizeUrl(), "https://img.example/act-8.png");
    EXPECT_EQ(lights.tagString(), "");
}

TEST(ActivityModel, ADetailsReplyTakesTheScalesNamesAndSortsItsLists) {
    const ActivityModelPtr read = details();
    EXPECT_EQ(read->minimumGrade(), "K");
    EXPECT_EQ(read->maximumGrade(), "12+");
    ASSERT_TRUE(read->defaultProgram());
    EXPECT_EQ(read->defaultProgram()->identifier(), "p-70");
    ASSERT_EQ(read->learningStandards().size(), 2);
    EXPECT_EQ(read->learningStandards().first()->abbreviation(), "CSTA");
    EXPECT_EQ(read->tagString(), "Space, Ocean Life, Art");
}

TEST(ActivityModel, GradeRules) {
    const std::vector<std::tuple<QString, QString, QString>> cases = {
        // as read, after the first rule, after the scale's names (default scale: 1 is Pre-K)
        {"03", "3", "1"}, {"1", "1", "Pre-K"}, {"2", "2", "K"}, {"15", "15", "12+"}, {"16", "16", "16"},
        {"K", "K", "K"}, {"12+", "12+", "12+"}, {"", "", ""}, {" 3", " 3", " 3"},
    };
    // The activity is given the raw text, not the plain one, so the leading zero has to go on the
    // way to the scale's name as well: "03" counts as 3, which is two places above Pre-K and so
    // "1". The scale ends at 15, "12+"; 16 lies beyond it and stays, as do names, the empty text
    // and " 3" with its space.
    for (const auto& [read, plain, named] : cases) {
        EXPECT_EQ(ActivityModel::removePotentialLeadingZeroFromString(read), plain) << read.toStdString();
        ActivityModelPtr activity = ActivityModel::fromJson(QJsonObject{{"minimum_grade", read}, {"maximum_grade", read}});
        activity->convertV1ResponseGradeLevelsToV2ResponseGradeLevels();
        EXPECT_EQ(activity->minimumGrade(), named) << read.toStdString();
        EXPECT_EQ(activity->maximumGrade(), named) << read.toStdString();
    }
}

TEST(ActivityModel, WhatDoesNotMapIsTheMappersError) {
    // A wrong shape where a list or a record belongs makes the whole reading throw, unlike a
    // description that is no text, which is merely left unset. Each reply is wrapped as a
    // QJsonValue because a braced list in a for loop needs one type throughout.
    for (const QJsonValue& reply : {QJsonValue(QJsonArray{1}), QJsonValue(QJsonObject{{"steps", QJsonObject{}}}),
                                    QJsonValue(QJsonObject{{"robots", QJsonArray{"two"}}}), QJsonValue(QJsonObject{{"default_program", "p"}})})
        EXPECT_THROW(ActivityModel::fromJson(reply), Error) << QJsonDocument::fromVariant(reply.toVariant()).toJson().toStdString();
}

TEST(ActivityModel, TagTexts) {
    // Each word gets a capital first letter and small letters after it, so "OCEAN LIFE" becomes
    // "Ocean Life". The tags keep the order given and are not sorted.
    EXPECT_EQ(ActivityModel::tagStringFromArray({tag("space"), tag("OCEAN LIFE"), tag("art")}), "Space, Ocean Life, Art");
    EXPECT_EQ(ActivityModel::tagStringFromArray({}), "");
    EXPECT_EQ(ActivityModel::tagStringFromArray({tag("one")}), "One");
}

TEST(ActivityModel, TheDetailsMergeIntoTheListEntry) {
    ActivityModelPtr entry = listPage().first();
    // Set before the merge, so that the check further down can tell a kept value from one
    // overwritten by the details.
    entry->setFavorited(true);
    const ActivityModelPtr read = details();
    // The merge changes the entry in place and returns that same object, so pointers held to the
    // list entry see the details too.
    EXPECT_EQ(&entry->updateDetails(*read), entry.get());

    ASSERT_EQ(entry->steps().size(), 2);
    EXPECT_EQ(entry->steps().at(0)->identifier(), "s1");
    EXPECT_EQ(entry->steps().at(1)->identifier(), "s2");
    // The list page gave 4, so 9 shows that the details' count wins.
    EXPECT_EQ(entry->favoriteCount(), 9);
    EXPECT_EQ(entry->supplies(), "A robot and tape");
    EXPECT_EQ(entry->ownerName(), "Ada");
    EXPECT_EQ(entry->robots().size(), 1);
    ASSERT_TRUE(entry->defaultProgram());
    ASSERT_TRUE(entry->duration());
    EXPECT_EQ(entry->duration()->name(), "30 minutes");
    EXPECT_EQ(entry->learningStandards().size(), 2);
    EXPECT_EQ(entry->tagString(), "Space, Ocean Life, Art") << "theme tags taken, subject and class tags emptied";
    // The grades come as the details name them on the scale: the entry's numbers would show
    // another text than an activity opened by its code.
    EXPECT_EQ(entry->minimumGrade(), "K");
    EXPECT_EQ(entry->maximumGrade(), "12+");
    // The rest keeps the entry's values.
    EXPECT_TRUE(entry->favorited());
    EXPECT_EQ(entry->activityDescription(), "Drive through the maze.");
    EXPECT_EQ(entry->thumbnailUrl(), "https://img.example/act-7-thumb.png");

    EXPECT_EQ(read->mediaUrlsForDetailsCarousel(), (QStringList{"https://img.example/s2-b.png", "https://img.example/s1-v.png"}))
        << "a details reply's steps stay in their order until merged; a step's first picture is no step picture";
    // The merge orders the entry's own steps, s1 before s2, and leaves the list in the details
    // reply as it was, which is why the two carousels differ.
    EXPECT_EQ(entry->mediaUrlsForDetailsCarousel(), (QStringList{"https://img.example/s1-v.png", "https://img.example/s2-b.png"}));
}

// The code a teacher hands out: the service's own where it gives one, else the identifier.
TEST(ActivityModel, TheActivityCodeIsTheServicesOrElseTheIdentifier) {
    EXPECT_EQ(ActivityModel::fromJson(QJsonObject{{"id", "act-1"}, {"activity_code", "KQ101"}})->activityCode(), "KQ101");
    // An empty code counts as none, just like an absent one.
    EXPECT_EQ(ActivityModel::fromJson(QJsonObject{{"id", "act-1"}, {"activity_code", ""}})->activityCode(), "act-1");
    EXPECT_EQ(ActivityModel::fromJson(QJsonObject{{"id", "act-1"}})->activityCode(), "act-1");

    // Known from its details and a list's entry: the service's code from either, before any identifier.
    const ActivityModelPtr coded = ActivityModel::fromJson(QJsonObject{{"id", "act-1"}, {"activity_code", "KQ101"}});
    const ActivityModelPtr bare = ActivityModel::fromJson(QJsonObject{{"id", "act-1"}});
    const ActivityModelPtr other = ActivityModel::fromJson(QJsonObject{{"id", "act-9"}, {"activity_code", "KQ109"}});
    // The codes of all records are looked at before any identifier: the bare record comes first,
    // yet its "act-1" loses to "KQ101". Between two codes the earlier record wins, null records
    // are skipped, and with nothing to go by the result is an empty text.
    EXPECT_EQ(ActivityModel::activityCodeOf({bare.get(), coded.get()}), "KQ101");
    EXPECT_EQ(ActivityModel::activityCodeOf({other.get(), coded.get()}), "KQ109");
    EXPECT_EQ(ActivityModel::activityCodeOf({nullptr, coded.get()}), "KQ101");
    EXPECT_EQ(ActivityModel::activityCodeOf({nullptr, bare.get()}), "act-1");
    EXPECT_EQ(ActivityModel::activityCodeOf({nullptr, nullptr}), "");
}

TEST(ActivityModel, ANewProgramIsMadeForTheActivityAndNotStored) {
    const ActivityModelPtr activity = listPage().first();
    // Two programs are made from one activity to show that each call gives a fresh identifier.
    const ProgramModelPtr first = activity->newProgram();
    const ProgramModelPtr second = activity->newProgram();
    ASSERT_TRUE(first->programFile());
    EXPECT_EQ(first->title(), "Maze Runner");
    // The program's file is tied to the activity's own identifier, not to its public one, "pub-7".
    EXPECT_EQ(first->programFile()->challengeId(), "act-7");
    EXPECT_EQ(first->programFile()->programDescription(), "Drive through the maze.");
    EXPECT_NE(first->identifier(), second->identifier());
    EXPECT_NE(first->localId(), first->identifier());
    EXPECT_FALSE(first->store());
}

}  // namespace
}  // namespace kuldar
