/*
 * Drives the classroom side of the simulated school over HTTP: assigned challenges, activity
 * lists, announcements and content packs. A test signs in to get a token, passes it to the
 * fixture's send calls and compares the status and JSON that come back, often reading one change
 * through both the teacher's and the learner's eyes. The ids and counts belong to the seeded
 * state, which the fixture lays down afresh for each test, so a change to the seed data shows up
 * here. Within a test the order of requests matters, since earlier ones change what later ones
 * count.
 */
#include "link/platform/sim/SimImageVersion.h"
#include "tests/app/tools/school/SchoolFixture.h"

#include <QCryptographicHash>
#include <QImage>

#include <array>

namespace kuldar::test {
namespace {

class SchoolClassroomTest : public SchoolFixture {
protected:
    // The learner's challenge of an assigned activity, as the start of an activity gets it.
    QJsonObject openAssignment(const QString& learner, const QString& activity) {
        // Although this is a GET, it may create the challenge: the route hands back the learner's
        // existing one or assigns a new one.
        const SchoolAnswer answer = send("GET", "/api/v1/challenges/myself/get_or_assign/" + activity, {}, learner);
        // An EXPECT, because gtest's ASSERT macros return without a value and so cannot stand in a
        // function that returns an object.
        EXPECT_EQ(answer.status, 200) << answer.body.constData();
        return answer.object();
    }
    // Finds a learner's row in assignment as-1, as the teacher's list shows it. Just the first
    // class of that assignment is searched, so a learner of a second class would not be found. A
    // missing learner gives an empty object, on which toInt() reads 0 and toBool(true) reads true;
    // the callers choose their defaults so that an absent row fails the check.
    QJsonObject studentRow(const QString& teacherToken, const QString& learnerId) {
        for (const QJsonValue& assignment : send("GET", "/api/v1/classes/assignments", {}, teacherToken).json().toArray())
            if (assignment.toObject().value("id").toString() == "as-1")
                for (const QJsonValue& student : assignment.toObject().value("classes").toArray().first().toObject().value("students").toArray())
                    if (student.toObject().value("id").toString() == learnerId) return student.toObject();
        return {};
    }
};

TEST_F(SchoolClassroomTest, ALearnersAnswerIsSeenByTheTeacherAndTheApprovalByTheLearner) {
    const QString learner = ana();
    const QJsonArray mine = send("GET", "/api/v1/challenges/", {}, learner).object().value("results").toArray();
    ASSERT_EQ(mine.size(), 2);  // the class's two assignments
    // The default of true makes a missing field fail here; a plain toBool() would read it as false
    // and pass.
    EXPECT_FALSE(mine.first().toObject().value("is_myself").toBool(true));

    const QJsonObject challenge = openAssignment(learner, "act-1");
    const QString id = challenge.value("id").toString();
    EXPECT_EQ(challenge.value("activities").toArray().first().toObject().value("public_activity_id").toString(), "act-1");
    // The last number of the path is the step's order, which the answer echoes below as 1; an
    // order the activity lacks, such as 99, gets 404 in a later test.
    const SchoolAnswer answered = sendJson("POST", "/api/v1/challenges/" + id + "/answers/0/1/", {{"answer", "Spin"}}, learner);
    ASSERT_EQ(answered.status, 201);
    EXPECT_EQ(answered.object().value("order").toInt(), 1);

    const QString teacherToken = teacher();
    // Not const, as the row is a snapshot: a later change at the school shows only after another
    // call to studentRow.
    QJsonObject row = studentRow(teacherToken, "s-1");
    EXPECT_EQ(row.value("challenge_id").toString(), id);
    // One answer makes 25 percent here, in line with Cai's row for the same assignment, which
    // stands at 100 with four answers.
    EXPECT_EQ(row.value("progress").toInt(), 25);
    EXPECT_FALSE(row.value("approved").toBool(true));
    const QJsonArray seen = send("GET", "/api/v1/challenges/" + id + "/answers/", {}, teacherToken).json().toArray();
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first().toObject().value("answer").toString(), "Spin");

    // The refusals come before the teacher's approval: the learner may not approve their own work
    // and neither may the parent account. Were the order turned round, a wrongly accepted approval
    // could no longer be told from the teacher's.
    EXPECT_EQ(send("POST", "/api/v1/challenges/" + id + "/approve/", {}, learner).status, 403);
    EXPECT_EQ(send("POST", "/api/v1/challenges/" + id + "/approve/", {}, signIn("parent", "parent-robots")).status, 403);
    ASSERT_EQ(send("POST", "/api/v1/challenges/" + id + "/approve/", {}, teacherToken).status, 200);
    // The row is fetched anew for the approval. The teacher's view holds it as a flag, while the
    // learner's challenge is checked for a value other than null.
    EXPECT_TRUE(studentRow(teacherToken, "s-1").value("approved").toBool());
    EXPECT_FALSE(send("GET", "/api/v1/challenges/" + id + "/", {}, learner).object().value("approved").isNull());
}

// Cai has finished the first assignment from the start: answers of every kind (the photo a kept
// picture), and a program the teacher may open, which stays hidden from anyone else.
TEST_F(SchoolClassroomTest, ALearnersFinishedWorkIsThereToReviewFromTheStart) {
    const QString teacherToken = teacher();
    const QJsonObject row = studentRow(teacherToken, "s-3");
    EXPECT_EQ(row.value("challenge_id").toString(), "c-seed-1");
    EXPECT_EQ(row.value("progress").toInt(), 100);
    // Finished and approved are separate: progress stands at 100 while the approval is still to
    // come, which leaves the approve call at the end something to change.
    EXPECT_FALSE(row.value("approved").toBool(true));
    EXPECT_EQ(row.value("program_id").toString(), "304");

    const QJsonArray answers = send("GET", "/api/v1/challenges/c-seed-1/answers/", {}, teacherToken).json().toArray();
    ASSERT_EQ(answers.size(), 4);
    // The texts are gathered first and then searched, so the test does not depend on the order in
    // which the answers are listed.
    QStringList texts;
    for (const QJsonValue& answer : answers) texts << answer.toObject().value("answer").toString();
    EXPECT_TRUE(texts.contains("Spin"));
    // A photo answer's text is the full address of its picture, so the expected text is built from
    // the running school's base address.
    const QString photo = school->baseUrl() + "media/m-seed-1";
    ASSERT_TRUE(texts.contains(photo));
    // Fetched without a token, as the address alone is enough for a picture. Decoding it shows
    // that the body is a real image, since QImage gives a null image for bytes it cannot read.
    const SchoolAnswer picture = send("GET", "/media/m-seed-1");
    EXPECT_EQ(picture.status, 200);
    EXPECT_FALSE(QImage::fromData(picture.body).isNull());

    // Program 304 opens for the teacher and for Cai. A classmate and a guest get 404 and not 403,
    // the same status an unknown program gets, so the answer does not reveal that it exists. The
    // parent meets the same 404 on Ben's program 302, which is shared with classmates.
    EXPECT_EQ(send("GET", "/api/v1/remixes/304/", {}, teacherToken).object().value("title").toString(), "Cai's maze");
    EXPECT_EQ(send("GET", "/api/v1/remixes/304/", {}, signIn("cai", "cai-robots")).status, 200);
    EXPECT_EQ(send("GET", "/api/v1/remixes/304/", {}, ben()).status, 404);
    EXPECT_EQ(send("GET", "/api/v1/remixes/304/").status, 404);
    EXPECT_EQ(send("GET", "/api/v1/remixes/302/", {}, signIn("parent", "parent-robots")).status, 404);

    ASSERT_EQ(send("POST", "/api/v1/challenges/c-seed-1/approve/", {}, teacherToken).status, 200);
    EXPECT_TRUE(studentRow(teacherToken, "s-3").value("approved").toBool());
}

TEST_F(SchoolClassroomTest, AChallengeIsItsLearnersAndTheirTeachersOnly) {
    // The challenge is Ana's. Ben, though in the same class, gets 403 for reading it as well as
    // for answering it.
    const QString id = openAssignment(ana(), "act-1").value("id").toString();
    const QString other = ben();
    EXPECT_EQ(send("GET", "/api/v1/challenges/" + id + "/", {}, other).status, 403);
    EXPECT_EQ(sendJson("POST", "/api/v1/challenges/" + id + "/answers/0/1/", {{"answer", "x"}}, other).status, 403);
    // Here the challenge is the caller's own and the program is what fails the check: both must
    // belong to the learner. ana() signs in again for this call, so the right follows the account.
    EXPECT_EQ(send("POST", "/api/v1/challenges/" + id + "/add_program/302/", {}, ana()).status, 403);  // Ben's program
    // The owner asks in these two, so permission is settled and the request itself is at fault: a
    // step that is not there gives 404, a body without an "answer" gives 400.
    EXPECT_EQ(sendJson("POST", "/api/v1/challenges/" + id + "/answers/0/99/", {{"answer", "x"}}, ana()).status, 404);
    EXPECT_EQ(send("POST", "/api/v1/challenges/" + id + "/answers/0/1/", "{}", ana()).status, 400);
}

TEST_F(SchoolClassroomTest, AssigningAndCancellingChangeWhatTheLearnersGet) {
    const QString teacherToken = teacher();
    // Classes are named by id, as strings in an array. Class 1 is Robotics 5B, so this one call
    // raises Ana's assignments from two to three.
    EXPECT_EQ(sendJson("POST", "/api/v1/classes/assign_activity/act-9/", {{"classes", QJsonArray{"1"}}}, teacherToken).status, 201);
    EXPECT_EQ(sendJson("POST", "/api/v1/classes/assign_activity/act-9/", {{"classes", QJsonArray{"1"}}}, ana()).status, 403);
    // An unknown activity is told by the error code in the body; the same 96 comes back for an
    // unknown activity code in the activities test.
    EXPECT_EQ(sendJson("POST", "/api/v1/classes/assign_activity/nope/", {{"classes", QJsonArray{"1"}}}, teacherToken).errorCode(), 96);
    // Four means the two refused calls above added nothing: three assignments of Robotics 5B and
    // one of Ben's other class.
    EXPECT_EQ(send("GET", "/api/v1/classes/assignments", {}, teacherToken).json().toArray().size(), 4);
    // Ben is in two classes: he gets the assignments of both.
    EXPECT_EQ(send("GET", "/api/v1/challenges/", {}, ben()).object().value("count").toInt(), 4);
    EXPECT_EQ(send("GET", "/api/v1/challenges/", {}, ana()).object().value("count").toInt(), 3);

    // The single learner is withdrawn first, while the class still has the assignment. Taking the
    // class off as well removes as-2 from the teacher's list, which falls from four to three, and
    // a second attempt finds nothing and gets 404.
    EXPECT_EQ(send("DELETE", "/api/v1/classes/assignments/as-2/student/s-3/", {}, teacherToken).status, 204);
    EXPECT_EQ(send("DELETE", "/api/v1/classes/assignments/as-2/class/1/", {}, teacherToken).status, 204);
    EXPECT_EQ(send("DELETE", "/api/v1/classes/assignments/as-2/class/1/", {}, teacherToken).status, 404);
    EXPECT_EQ(send("GET", "/api/v1/classes/assignments", {}, teacherToken).json().toArray().size(), 3);
    // Each class names its members, assigned or not.
    QStringList names;
    for (const QJsonValue& row : send("GET", "/api/v1/classes/", {}, teacherToken).object().value("results").toArray()) {
        QStringList members;
        // Members are joined in the order the school lists them, so that order is part of the
        // check. Cai is still expected, though as-2 was withdrawn from him above.
        for (const QJsonValue& member : row.toObject().value("students").toArray()) members << member.toObject().value("username").toString();
        names << row.toObject().value("name").toString() + ": " + members.join(", ");
    }
    // Sorting takes the order of the classes out of the comparison. A class without students ends
    // in a bare ": ", as Robotics 6A does.
    names.sort();
    EXPECT_EQ(names, (QStringList{"Coding Club: Ben L, Dia N, Eli O", "Robotics 5B: Ana K, Ben L, Cai M", "Robotics 6A: "}));
}

TEST_F(SchoolClassroomTest, ActivitiesComeInTheirListsWithStepsOfEveryKind) {
    const QJsonObject featured = send("GET", "/api/v2/activities/?featured=1&types=public").object();
    EXPECT_GT(featured.value("count").toInt(), 0);
    // List entries leave the steps out; they come with the details of a single activity, which the
    // loop below reads.
    EXPECT_FALSE(featured.value("results").toArray().first().toObject().contains("steps"));
    // The count is that of the whole list and not of the page, so it can be ten or more even when
    // page 2 holds fewer.
    const QJsonObject all = send("GET", "/api/v2/activities/?page=2").object();
    EXPECT_GE(all.value("count").toInt(), 10);

    // Sets gather what the twelve activities use between them. Comparing for equality catches a
    // kind that has gone missing and an unexpected one alike; a step without an answer type would
    // add an empty string and fail too.
    QSet<QString> answerTypes, canvases;
    for (int n = 1; n <= 12; ++n) {
        const QJsonObject details = send("GET", QString("/api/v1/activities/act-%1/").arg(n)).object();
        canvases << details.value("program_type").toString();
        for (const QJsonValue& step : details.value("steps").toArray()) answerTypes << step.toObject().value("answer").toObject().value("answer_type").toString();
    }
    EXPECT_EQ(answerTypes, (QSet<QString>{"P", "M", "C", "T"}));
    EXPECT_EQ(canvases, (QSet<QString>{"block", "draw", "text"}));
    EXPECT_EQ(send("GET", "/api/v1/activities/KQ101/").object().value("id").toString(), "act-1");  // its activity code
    // Activity codes are case sensitive: the lower-case form finds nothing.
    EXPECT_EQ(send("GET", "/api/v1/activities/kq101/").errorCode(), 96);
    EXPECT_FALSE(send("GET", "/api/v1/activities/theme_tags/").json().toArray().isEmpty());
    EXPECT_TRUE(send("OPTIONS", "/api/v2/activities/").object().contains("activity_model_options"));
    // Every sub-category of the curriculum the school's configuration names has activities.
    const QJsonArray categories = send("GET", "/config/cloud-configuration.json").object().value("corvane").toArray();
    // Without this an empty list would skip the loops and the test would pass having checked
    // nothing.
    ASSERT_FALSE(categories.isEmpty());
    for (const QJsonValue& category : categories)
        for (const QJsonValue& sub : category.toObject().value("subcategories").toArray()) {
            const QString slug = sub.toObject().value("slug").toString();
            EXPECT_GT(send("GET", "/api/v2/activities/?created_by_partner=true&order_by=alphabetize&tags=" + slug).object().value("count").toInt(), 0)
                << slug.toStdString();
        }
}

TEST_F(SchoolClassroomTest, AnnouncementsKeepTheirReadMarksPerUser) {
    const QString learner = ana();
    // With new=true the list holds what this user has not read, with new=false it holds read and
    // unread. Marking number 22 therefore takes Ana's first list from two to one and leaves the
    // second at two, while Ben's unread list keeps both.
    EXPECT_EQ(send("GET", "/api/v2/announcements/?new=true", {}, learner).json().toArray().size(), 2);
    EXPECT_EQ(send("POST", "/api/v2/announcements/22/mark_viewed/", {}, learner).object().value("status").toString(), "viewed");
    EXPECT_EQ(send("GET", "/api/v2/announcements/?new=true", {}, learner).json().toArray().size(), 1);
    EXPECT_EQ(send("GET", "/api/v2/announcements/?new=false", {}, learner).json().toArray().size(), 2);
    EXPECT_EQ(send("GET", "/api/v2/announcements/?new=true", {}, ben()).json().toArray().size(), 2);
    EXPECT_EQ(send("POST", "/api/v2/announcements/99/mark_viewed/", {}, learner).status, 404);
    // A guest reads them all unread (the application keeps a guest's marks) but marks nothing,
    // and never one addressed to a class.
    const QJsonArray guest = send("GET", "/api/v2/announcements/?new=false").json().toArray();
    // Also two, but not Ana's two: a guest gets the welcome and not "Robot week", and with Ana it
    // is the other way round.
    ASSERT_EQ(guest.size(), 2);
    for (const QJsonValue& announcement : guest) {
        EXPECT_FALSE(announcement.toObject().value("is_viewed").toBool());
        EXPECT_NE(announcement.toObject().value("title").toString(), "Robot week");
    }
    EXPECT_EQ(send("POST", "/api/v2/announcements/22/mark_viewed/").status, 401);
}

// "Robot week" is addressed to Robotics 5B: its teacher and learners read it, nobody else does.
// The welcome asks a guest to sign in: nobody signed in reads it.
TEST_F(SchoolClassroomTest, AnAnnouncementToAClassReachesOnlyItsTeacherAndLearners) {
    // Asks with new=false so that read marks cannot hide a title. An empty token sends no
    // Authorization header, which makes the request a guest's.
    const auto titles = [&](const QString& token) {
        QStringList found;
        for (const QJsonValue& announcement : send("GET", "/api/v2/announcements/?new=false", {}, token).json().toArray())
            found << announcement.toObject().value("title").toString();
        return found;
    };
    const QString welcome = "Welcome to the simulated school";
    for (const QString& token : {teacher(), ana(), ben()}) {
        EXPECT_TRUE(titles(token).contains("Robot week"));
        EXPECT_FALSE(titles(token).contains(welcome));
    }
    // Dia belongs to the Coding Club, another class of the same teacher, so sharing the teacher is
    // not enough to be reached.
    for (const QString& token : {signIn("dia", "dia-robots"), signIn("parent", "parent-robots"), QString()})
        EXPECT_FALSE(titles(token).contains("Robot week"));
    EXPECT_FALSE(titles(signIn("parent", "parent-robots")).contains(welcome));
    EXPECT_TRUE(titles(QString()).contains(welcome));
}

TEST_F(SchoolClassroomTest, ContentPacksAndHostedFirmwareAreServed) {
    // The versions are listed with the newest last; the 1.1.0 found here is the version asked for
    // below. The key goes in the query, and without it the same route answers 403.
    const QJsonObject tag = send("GET", "/api/v1/products/kuldar/content_packs/mainapp_ota/versions/tag?key=" + SimulatedSchool::contentPackKey).object();
    EXPECT_EQ(tag.value("versions").toArray().last().toString(), "1.1.0");
    EXPECT_EQ(send("GET", "/api/v1/products/kuldar/content_packs/mainapp_ota/versions/tag").status, 403);
    const QJsonObject document = send("GET", "/api/v1/products/kuldar/content_packs/mainapp_ota/versions/1.1.0?key=" + SimulatedSchool::contentPackKey).object();
    const QString asset = document.value("variants").toArray().first().toObject().value("assets").toArray().first().toObject().value("url").toString();
    // Stops the test before it would fetch from a host other than the simulated school.
    ASSERT_TRUE(asset.startsWith(school->baseUrl()));
    // The image carries the hosted version where the simulated bootloaders read it.
    const QByteArray image = finish(network.get(QNetworkRequest(QUrl(asset)))).body;
    const std::optional<SimVersion> version = SimImageVersion::of(std::vector<uint8_t>(image.begin(), image.end()));
    // No version is found in an image that lacks one, so this has to hold before the optional is
    // read.
    ASSERT_TRUE(version);
    EXPECT_EQ((std::array<int, 3>{version->major, version->minor, version->revision}), (std::array<int, 3>{1, 1, 0}));
    EXPECT_EQ(image.size(), 5000);
    const QJsonObject published = document.value("variants").toArray().first().toObject().value("assets").toArray().first().toObject();
    // The digest is compared as lower-case hex text, taken over the very bytes that were
    // downloaded, not over a copy held by the test.
    EXPECT_EQ(published.value("sha256").toString(), QString::fromLatin1(QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex()))
        << "the digest the content pack publishes";
    // The image must not vary between downloads, or a digest published earlier would no longer fit
    // what a client receives.
    EXPECT_EQ(finish(network.get(QNetworkRequest(QUrl(asset)))).body, image) << "the same image every time";
}

}  // namespace
}  // namespace kuldar::test
