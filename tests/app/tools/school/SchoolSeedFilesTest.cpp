/*
 * Follows the links in the simulated school's own answers and downloads what they point to, so the
 * checks rest on what the records say and not on a list of addresses kept here. The activity list
 * is the usual starting point: it is read page by page, and its ids lead on to steps, records and
 * starting programs. PDFs are then checked against their own offset tables, pictures against the
 * size given beside their address, and videos by their header.
 */
#include "tests/app/tools/school/SchoolFixture.h"

#include <QImage>
#include <QJsonArray>
#include <QMap>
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
        // The school gives the following page as a full address in "next". When that value is null
        // or absent, toString() returns an empty string and the loop ends.
        for (QString next = address("/api/v2/activities/").toString(); !next.isEmpty();) {
            const SchoolAnswer listed = fetch(next);
            // EXPECT is needed here: ASSERT returns without a value, which does not compile in a
            // method that returns one.
            EXPECT_EQ(listed.status, 200) << listed.body.constData();
            for (const QJsonValue& activity : listed.object().value("results").toArray()) all.append(activity);
            next = listed.object().value("next").toString();
        }
        return all;
    }
    // Takes a full address as the records give it, where send() takes a path. No token is added to
    // the request.
    SchoolAnswer fetch(const QString& address) { return finish(network.get(QNetworkRequest(QUrl(address)))); }

    // Each object the cross-reference table names starts where the table says: a reader that
    // trusts the table (most do) finds every object.
    static void expectReadablePdf(const QByteArray& pdf, const QString& address) {
        // A failed ASSERT below ends this method alone; the calling test records the failure and
        // goes on to its next file.
        SCOPED_TRACE(address.toStdString());
        ASSERT_TRUE(pdf.startsWith("%PDF-1.")) << pdf.left(20).constData();
        ASSERT_TRUE(pdf.endsWith("%%EOF\n"));
        const qsizetype startxref = pdf.lastIndexOf("startxref\n");
        ASSERT_GT(startxref, 0);
        // Ten is the length of "startxref\n", so the number read is the one on the following line:
        // the byte offset of the table.
        const qsizetype xref = pdf.mid(startxref + 10).split('\n').first().toLongLong();
        ASSERT_TRUE(pdf.mid(xref).startsWith("xref\n0 "));
        const QList<QByteArray> rows = pdf.mid(xref).split('\n');
        // Row 0 is "xref" and row 1 is "0 N", where N counts the entries, object 0's included.
        // With "0 6" the loop checks objects 1 to 5.
        const int count = rows.at(1).split(' ').at(1).toInt();
        ASSERT_GE(count, 4);
        for (int object = 1; object < count; ++object) {
            // Object 1 has its entry in row 3, after the two heading rows and the entry of object
            // 0. The first ten characters are the offset, padded with zeros.
            const qsizetype offset = rows.at(2 + object).left(10).toLongLong();
            EXPECT_TRUE(pdf.mid(offset).startsWith(QByteArray::number(object) + " 0 obj\n")) << "object " << object;
        }
        const QRegularExpression length(QStringLiteral("/Length (\\d+) >>\nstream\n"));
        // Latin-1 turns one byte into one character, so a position in the match is also a byte
        // offset in the file. The first stream that fits the pattern is the one checked.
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
                // Text in a PDF stands in parentheses, so this finds the lesson's name as a whole
                // string of its own.
                EXPECT_TRUE(answer.body.contains("(" + activity.value("name").toString().toLatin1() + ")"));
                ++files;
            }
    }
    // Without a lower bound the test would pass with nothing checked if the lists came back empty.
    EXPECT_GE(files, 12);
}

// Every address of the school's own files in a record, and beside it the size the record names.
void collectMedia(const QJsonValue& value, const QString& base, QMap<QString, QSize>& found) {
    // insert() replaces an existing value, so the size already known for this address is read and
    // put back. A new address gets an invalid QSize.
    if (value.isString() && value.toString().startsWith(base + "media/seed/")) found.insert(value.toString(), found.value(value.toString()));
    if (value.isArray())
        for (const QJsonValue& element : value.toArray()) collectMedia(element, base, found);
    if (!value.isObject()) return;
    const QJsonObject object = value.toObject();
    if (object.value("url").isString() && object.contains("width"))
        found.insert(object.value("url").toString(), QSize(object.value("width").toInt(), object.value("height").toInt()));
    // The walk also visits the "url" member just recorded; the size set above survives because the
    // string case keeps it.
    for (const QJsonValue& member : object) collectMedia(member, base, found);
}

// The cards, the steps, the program lists and the class lists show real pictures at the sizes
// their records name, and a step video is a file the school serves.
TEST_F(SchoolSeedFilesTest, EveryPictureAndVideoARecordNamesIsServedAtItsSize) {
    QMap<QString, QSize> media;
    const QString base = school->baseUrl();
    for (const QJsonValue& activity : activities())
        collectMedia(send("GET", "/api/v1/activities/" + activity.toObject().value("id").toString() + "/").json(), base, media);
    const QString teacherToken = teacher();
    collectMedia(send("GET", "/api/v1/remixes/?by_partner=true").json(), base, media);
    collectMedia(send("GET", "/api/v1/programs/", {}, teacherToken).json(), base, media);
    collectMedia(send("GET", "/api/v1/classes/assignments", {}, teacherToken).json(), base, media);
    collectMedia(send("GET", "/api/v1/instructors/me/", {}, teacherToken).json(), base, media);

    int pictures = 0, videos = 0;
    for (auto entry = media.begin(); entry != media.end(); ++entry) {
        SCOPED_TRACE(entry.key().toStdString());
        if (entry.key().endsWith(".pdf")) continue;
        const SchoolAnswer answer = fetch(entry.key());
        ASSERT_EQ(answer.status, 200);
        if (entry.key().endsWith(".mp4")) {
            // An MP4 file opens with a box: four bytes of length, then the four letters of its
            // type.
            EXPECT_EQ(answer.body.mid(4, 4), "ftyp");
            ++videos;
            continue;
        }
        const QImage picture = QImage::fromData(answer.body, "PNG");
        ASSERT_FALSE(picture.isNull());
        // The size is invalid when the address was met just as a plain string, with no width
        // beside it; such a picture needs only to decode.
        if (entry.value().isValid()) {
            EXPECT_EQ(picture.size(), entry.value());
        }
        ++pictures;
    }
    // The sum is 48 + 24 + 12 + 2 = 86 pictures at least.
    EXPECT_GE(pictures, 12 * 4 + 6 * 4 + 3 * 4 + 2);
    EXPECT_EQ(videos, 1);
}

TEST_F(SchoolSeedFilesTest, OnlyListedWorksheetsAreServed) {
    // "%2F" is an encoded slash, so the third path reads "../school.sqlite" after "seed/" once
    // decoded. It must get the same 404 as a name that is not listed.
    for (const QString path : {"/media/seed/act-99-worksheet.pdf", "/media/seed/act-1-large.pdf", "/media/seed/..%2Fschool.sqlite",
                               "/media/seed/..%2Fseed%2Faccounts.json", "/media/seed/act-99-large.png"})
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
        EXPECT_FALSE(activity.value("program_type").toString().isEmpty());
        EXPECT_EQ(starting.value("program_type").toString(), activity.value("program_type").toString()) << "a lesson starts on its own canvas";
        const QString address = starting.value("program").toString();
        // ASSERT stops the test before an address outside the school would be requested.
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
