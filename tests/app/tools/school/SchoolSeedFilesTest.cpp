#include "tests/app/tools/school/SchoolFixture.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace kuldar::test {
namespace {

// The files the seeded lessons link to are there, so the screens that show them have something to
// show from the first start.
class SchoolSeedFilesTest : public SchoolFixture {
protected:
    // Every seeded activity, page after page.
    QJsonArray activities() {
        QJsonArray all;
        for (QString next = address("/api/v2/activities/").toString(); !next.isEmpty();) {
            const SchoolAnswer listed = fetch(next);
            EXPECT_EQ(listed.status, 200) << listed.body.constData();
            for (const QJsonValue& activity : listed.object().value("results").toArray()) all.append(activity);
            next = listed.object().value("next").toString();
        }
        return all;
    }
    SchoolAnswer fetch(const QString& address) { return finish(network.get(QNetworkRequest(QUrl(address)))); }

    // Each object the cross-reference table names starts where the table says: a reader that
    // trusts the table (most do) finds every object.
    static void expectReadablePdf(const QByteArray& pdf, const QString& address) {
        SCOPED_TRACE(address.toStdString());
        ASSERT_TRUE(pdf.startsWith("%PDF-1.")) << pdf.left(20).constData();
        ASSERT_TRUE(pdf.endsWith("%%EOF\n"));
        const qsizetype startxref = pdf.lastIndexOf("startxref\n");
        ASSERT_GT(startxref, 0);
        const qsizetype xref = pdf.mid(startxref + 10).split('\n').first().toLongLong();
        ASSERT_TRUE(pdf.mid(xref).startsWith("xref\n0 "));
        const QList<QByteArray> rows = pdf.mid(xref).split('\n');
        const int count = rows.at(1).split(' ').at(1).toInt();
        ASSERT_GE(count, 4);
        for (int object = 1; object < count; ++object) {
            const qsizetype offset = rows.at(2 + object).left(10).toLongLong();
            EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(object) + " 0 obj\n")) << "object " << object;
        }
        const QRegularExpression length(QStringLiteral("/Length (\\d+) >>\nstream\n"));
        const QRegularExpressionMatch found = length.match(QString::fromLatin1(pdf));
        ASSERT_TRUE(found.hasMatch());
        const qsizetype streamEnd = found.capturedEnd() + found.captured(1).toLongLong();
        EXPECT_TRUE(pdf.mid(streamEnd).startsWith("endstream")) << "the stream's length is wrong";
    }
};

TEST_F(SchoolSeedFilesTest, EveryFileAStepListsIsARealPdfOfItsLesson) {
    int files = 0;
    for (const QJsonValue& entry : activities()) {
        const QJsonObject activity = entry.toObject();
        const SchoolAnswer steps = send("GET", "/api/v1/activities/" + activity.value("id").toString() + "/steps/");
        for (const QJsonValue& step : steps.object().value("results").toArray())
            for (const QJsonValue& file : step.toObject().value("others").toArray()) {
                const SchoolAnswer answer = fetch(file.toString());
                ASSERT_EQ(answer.status, 200) << file.toString().toStdString();
                expectReadablePdf(answer.body, file.toString());
                EXPECT_TRUE(answer.body.contains("(" + activity.value("name").toString().toLatin1() + ")"));
                ++files;
            }
    }
    EXPECT_GE(files, 12);
}

TEST_F(SchoolSeedFilesTest, OnlyListedWorksheetsAreServed) {
    for (const QString path : {"/media/seed/act-99-worksheet.pdf", "/media/seed/act-1-large.pdf", "/media/seed/..%2Fschool.sqlite"})
        EXPECT_EQ(send("GET", path).status, 404) << path.toStdString();
}

TEST_F(SchoolSeedFilesTest, EveryStartingProgramHasAFileOfItsKind) {
    const QString learner = ana();
    for (const QJsonValue& entry : activities()) {
        const QJsonObject activity = entry.toObject();
        SCOPED_TRACE(activity.value("name").toString().toStdString());
        const QJsonObject starting = activity.value("default_program").toObject();
        ASSERT_FALSE(starting.isEmpty());
        EXPECT_EQ(starting.value("title").toString(), "Starting program");
        const QString address = starting.value("program").toString();
        ASSERT_TRUE(address.startsWith(school->baseUrl())) << address.toStdString();
        const QJsonObject file = fetch(address).object();
        EXPECT_EQ(file.value("identifier").toString(), starting.value("id").toString());
        EXPECT_EQ(file.value("program_type").toString(), starting.value("program_type").toString());
        EXPECT_FALSE(file.value("data").toString().isEmpty());
        // The record behind it answers as the program the activity names.
        const SchoolAnswer record = send("GET", "/api/v1/remixes/" + starting.value("id").toString() + "/", {}, learner);
        EXPECT_EQ(record.object().value("program").toString(), address);
    }
}

}  // namespace
}  // namespace kuldar::test
