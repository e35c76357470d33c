/*
 * Checks how the simulated school keeps, lists and shares programs, and who may do what with them.
 * Programs are uploaded as multipart forms and then looked at through the owner's, a classmate's,
 * the teacher's, another account's and a guest's requests. Some tests add to the seeded programs,
 * so their counts are the seed's plus their own uploads. The rest covers the limits of the
 * service: malformed requests, oversized uploads and paged lists.
 */
#include "tests/app/tools/school/SchoolFixture.h"

namespace kuldar::test {
namespace {

class SchoolProgramsTest : public SchoolFixture {
protected:
    // The stored program's content. It carries no identifier; the school adds one, equal to the
    // program's id, which the first test finds in the fetched file.
    const QByteArray file = R"({"name": "Zigzag", "program_type": "text", "data": "await roll(0, 60, 1);"})";
};

TEST_F(SchoolProgramsTest, AnUploadedProgramIsListedForItsOwnerAfterARestart) {
    const QString learner = ana();
    const SchoolAnswer uploaded = sendMultipart("POST", "/api/v1/programs/", programForm("Zigzag", file), learner);
    ASSERT_EQ(uploaded.status, 201) << uploaded.body.constData();
    const QString id = uploaded.object().value("id").toString();
    // The form has no field for the type: "text" is taken from inside the uploaded file. The robot
    // 7 does come from the form.
    EXPECT_EQ(uploaded.object().value("program_type").toString(), "text");
    EXPECT_EQ(uploaded.object().value("robots").toArray().first().toObject().value("id").toInt(), 7);

    // Restarts the school on the same folder. The token from before is used again afterwards, so
    // sign-ins have to survive along with the programs.
    open();
    const SchoolAnswer listed = send("GET", "/api/v1/programs/?order_by=modified_date_recent&virtual_env=true", {}, learner);
    ASSERT_EQ(listed.status, 200);
    const QJsonArray results = listed.object().value("results").toArray();
    ASSERT_FALSE(results.isEmpty());
    // Most recently modified comes first, which puts the new upload ahead of Ana's seeded program.
    EXPECT_EQ(results.first().toObject().value("id").toString(), id);
    const QString fileAddress = results.first().toObject().value("program").toString();
    // The address must be that of the school now running, and so has to be made when the list is
    // answered and not stored at upload.
    EXPECT_TRUE(fileAddress.startsWith(school->baseUrl())) << fileAddress.toStdString();
    const SchoolAnswer fetched = finish(network.get(QNetworkRequest(QUrl(fileAddress))));
    EXPECT_EQ(fetched.object().value("data").toString(), "await roll(0, 60, 1);");
    EXPECT_EQ(fetched.object().value("identifier").toString(), id);
    // Nobody else's list shows it.
    for (const QJsonValue& program : send("GET", "/api/v1/programs/", {}, ben()).object().value("results").toArray())
        EXPECT_NE(program.toObject().value("id").toString(), id);
}

TEST_F(SchoolProgramsTest, OnlyTheOwnerChangesOrDeletesAProgram) {
    const QString learner = ana();
    const QString id = sendMultipart("POST", "/api/v1/programs/", programForm("Zigzag", file), learner).object().value("id").toString();
    const QString path = "/api/v1/programs/" + id + "/";
    // Ben's attempts come while the program still exists; after the owner's DELETE they would meet
    // a 404, which says nothing about rights.
    EXPECT_EQ(sendJson("PATCH", path, {{"title", "Mine now"}}, ben()).status, 403);
    EXPECT_EQ(send("DELETE", path, {}, ben()).status, 403);
    EXPECT_EQ(sendJson("PATCH", path, {{"title", "Better zigzag"}}, learner).object().value("title").toString(), "Better zigzag");
    EXPECT_EQ(send("GET", path, {}, teacher()).status, 200);  // the learner's teacher
    EXPECT_EQ(send("DELETE", path, {}, learner).status, 204);
    // Once deleted, the program is gone for its owner as well, with the same 404 as an id that
    // never existed.
    EXPECT_EQ(send("GET", path, {}, learner).status, 404);
    EXPECT_EQ(send("DELETE", "/api/v1/programs/no-such/", {}, learner).status, 404);
}

TEST_F(SchoolProgramsTest, BadRequestsGetTheServiceErrorBody) {
    const QString learner = ana();
    struct Case {
        QByteArray method;
        QString path;
        QByteArray body;
        int status;
    };
    // The 400 rows are a cut-off JSON text, an array where an object is wanted, and an upload that
    // is no form. An unknown route gives 404, a known one with the wrong method 405. A page past
    // the end is no error and answers 200.
    const Case cases[] = {
        {"POST", "/api/v1/login/", "{\"email\": ", 400},
        {"POST", "/api/v1/login/", "[1, 2]", 400},
        {"POST", "/api/v1/programs/", "{}", 400},
        {"GET", "/api/v1/nowhere/", {}, 404},
        {"PUT", "/api/v1/login/", {}, 405},
        {"GET", "/api/v1/challenges/c-9999/", {}, 404},
        {"POST", "/api/v1/challenges/c-9999/answers/0/1/", "{\"answer\": \"x\"}", 404},
        {"GET", "/api/v2/activities/?page=99", {}, 200},
    };
    for (const Case& c : cases) {
        const SchoolAnswer answer = send(c.method, c.path, c.body, learner);
        EXPECT_EQ(answer.status, c.status) << c.method.constData() << ' ' << c.path.toStdString();
        // Only refusals carry the error body, so the row that expects 200 is left out of this
        // check.
        if (c.status >= 400) {
            EXPECT_TRUE(answer.object().value("errors").isArray()) << answer.body.constData();
        }
    }
    // Here the form is well made and its file is what fails: the text cannot be read as a program.
    auto* bad = programForm("Broken", "not a program");
    EXPECT_EQ(sendMultipart("POST", "/api/v1/programs/", bad, learner).status, 400);
}

TEST_F(SchoolProgramsTest, AnUploadOverTheLimitIsRefusedWith413) {
    // The limit is 1024 bytes and the file alone has 4096, so the upload is too big whatever the
    // form adds. The size is judged before the content, as these bytes are no program either and
    // would otherwise get 400. The sign-in that follows stays under the limit.
    school->setUploadLimit(1024);
    const SchoolAnswer answer = sendMultipart("POST", "/api/v1/programs/", programForm("Big", QByteArray(4096, 'x')), ana());
    EXPECT_EQ(answer.status, 413);
    EXPECT_EQ(answer.errorCode(), 413);
}

TEST_F(SchoolProgramsTest, ListsComeInPagesWhoseNextLinksLeadBack) {
    const QString learner = ana();
    for (int i = 0; i < 12; ++i) sendMultipart("POST", "/api/v1/programs/", programForm(QString("P%1").arg(i), file), learner);
    const QJsonObject first = send("GET", "/api/v1/programs/?order_by=alphabetize", {}, learner).object();
    // Twelve uploads and one seeded program make 13. A page holds ten, which leaves three for the
    // second.
    EXPECT_EQ(first.value("count").toInt(), 13);  // and the seeded one
    EXPECT_EQ(first.value("results").toArray().size(), 10);
    const QString next = first.value("next").toString();
    ASSERT_TRUE(next.startsWith(school->baseUrl()));
    // The link repeats the query's order; without it page 2 would continue a differently sorted
    // list and could repeat or miss programs.
    EXPECT_TRUE(next.contains("order_by=alphabetize"));
    QNetworkRequest request{QUrl(next)};
    // The link is a full address and is followed as it stands, past send(), so the token has to be
    // added by hand.
    request.setRawHeader("Authorization", "Token " + learner.toLatin1());
    const QJsonObject second = finish(network.get(request)).object();
    EXPECT_EQ(second.value("results").toArray().size(), 3);
    // A null link marks the last page, which is how a client knows to stop.
    EXPECT_TRUE(second.value("next").isNull());
}

TEST_F(SchoolProgramsTest, SamplesClassSharesAndLikes) {
    const QString learner = ana();
    const QJsonArray samples = send("GET", "/api/v1/remixes/?by_partner=true&featured=true&kind=program&order_by=featured", {}, learner)
                                   .object().value("results").toArray();
    ASSERT_EQ(samples.size(), 6);
    QStringList canvases;
    for (const QJsonValue& sample : samples) canvases << sample.toObject().value("program_type").toString();
    EXPECT_TRUE(canvases.contains("block") && canvases.contains("draw") && canvases.contains("text"));
    const QString sample = samples.first().toObject().value("id").toString();
    // Liking answers with the new total, 1 for a sample nobody had liked. The is_liked read next
    // is Ana's own mark, which is why a guest's list has no such field.
    EXPECT_EQ(send("POST", "/api/v1/favorite/remixes/" + sample + "/", {}, learner).object().value("like_count").toInt(), 1);
    EXPECT_TRUE(send("GET", "/api/v1/remixes/" + sample + "/", {}, learner).object().value("is_liked").toBool());

    // Ben shared his square with his classmates; Ana's own program is not among her classmates'.
    const QJsonArray classmates = send("GET", "/api/v1/remixes/?class_code=KQ5B&shared_with_classmates=true", {}, learner)
                                      .object().value("results").toArray();
    ASSERT_EQ(classmates.size(), 1);
    EXPECT_EQ(classmates.first().toObject().value("id").toString(), "302");
    EXPECT_EQ(send("GET", "/api/v1/remixes/?class_code=KQ5B&shared_with_classmates=true", {}, signIn("parent", "parent-robots")).status, 403);
    // The flags are sent as the number 1 and come back as a JSON boolean. Program 301 is Ana's
    // own, so she may share it.
    const SchoolAnswer shared = sendJson("POST", "/api/v1/rurorivad/KQ5B/share_program/301/",
                                         {{"shared_with_teacher", 1}, {"shared_with_classmates", 1}}, learner);
    EXPECT_TRUE(shared.object().value("shared_with_classmates").toBool());
    // Two programs are shared in the class by now, but Ben counts one, since his own is left out
    // of his view.
    EXPECT_EQ(send("GET", "/api/v1/remixes/?class_code=KQ5B&shared_with_classmates=true", {}, ben()).object().value("count").toInt(), 1);
    // Seeing a classmate's program does not give the right to share it.
    EXPECT_EQ(sendJson("POST", "/api/v1/rurorivad/KQ5B/share_program/302/", {{"shared_with_teacher", 1}}, learner).status, 403);
}

// What the application asks as a guest: the samples and what is public; a list of someone's own
// wants a sign-in.
TEST_F(SchoolProgramsTest, AGuestSeesTheSamplesAndThePublicProgramsOnly) {
    EXPECT_EQ(send("GET", "/api/v1/remixes/?by_partner=true&featured=true&kind=program&order_by=featured").object().value("count").toInt(), 6);
    const QJsonArray published = send("GET", "/api/v1/remixes/?kind=program").object().value("results").toArray();
    // Without the partner filter a guest's list holds the one public program and not the six
    // samples.
    ASSERT_EQ(published.size(), 1);
    EXPECT_EQ(published.first().toObject().value("id").toString(), "310");
    EXPECT_FALSE(published.first().toObject().contains("is_liked"));
    // Every program names its owner, in the list and opened by its link.
    EXPECT_EQ(published.first().toObject().value("kid_or_parent").toString(), "Pat Olsen");
    EXPECT_EQ(send("GET", "/api/v1/remixes/310/").object().value("kid_or_parent").toString(), "Pat Olsen");
    // These lists depend on who is asking, so a guest gets 401, the call to sign in. The parent,
    // who is signed in but not in the class, gets 403 for the class list in the test above.
    for (const char* own : {"/api/v1/remixes/?is_my=true", "/api/v1/remixes/?learners=true", "/api/v1/remixes/?class_code=KQ5B"})
        EXPECT_EQ(send("GET", own).status, 401) << own;
}

}  // namespace
}  // namespace kuldar::test
