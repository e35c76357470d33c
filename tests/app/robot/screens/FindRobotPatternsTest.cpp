// The find-my-robot pictures and colours: the vocabularies, the records' JSON, the recolouring,
// the robot list built from a pattern file, and the shipped pattern files.
#include "app/platform/Resources.h"
#include "app/robot/screens/FindRobotPatterns.h"
#include "app/robot/screens/FindRobotCollectionViewCell.h"
#include "app/robot/screens/KestMatrixView.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/base/TrovColor.h"


#include <QFile>
#include <QJsonDocument>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

// An absent channel (std::nullopt) is not the same as 0. It lets a test describe an entry such as
// {"r":255,"b":3}, whose green must stay absent through decoding, recolouring and encoding.
AnimationPalette palette(std::optional<int> r, std::optional<int> g, std::optional<int> b) { return {r, g, b}; }

// Googletest builds a new fixture for each test, so the folder, the show counter and the recorded
// frames start fresh in each one. Within a single test they carry over from one build to the next.
class FindRobotPatternFiles : public testing::Test {
protected:
    // Both calls are static and nothing here undoes them, so the chosen resources and the English
    // texts outlast the test. The matrix view test compares an English title.
    void SetUp() override {
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
    }
    // Each call overwrites the same pattern.json, so a test has to build from one file before
    // writing the next. The local QFile closes when the function ends, so the contents are on disk
    // before the caller reads the path.
    QString write(const QByteArray& contents) {
        const QString path = folder.path() + QStringLiteral("/pattern.json");
        QFile file(path);
        // EXPECT rather than ASSERT, because a fatal assertion returns void and cannot stand in a
        // function that returns a QString.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }
    // The robot list of a file, noting what was shown.
    std::optional<QJsonArray> build(const QString& path, FindRobotColor color) {
        // The result keeps two outcomes apart: nullopt for a file that cannot be used, and a list,
        // possibly empty, for one that can. The callback only records, so a test can check how
        // often something was shown and what came last.
        return FindRobotPatterns::makeMatrixAnimationsFromFile(
            path, color, [this](const QList<AnimationData::Frame>& frames, const QColor& shown) {
                ++shows;
                shownFrames = frames;
                shownColor = shown;
            });
    }

    QTemporaryDir folder;
    // Counts across every build of a test. A test that expects one show per build must set it back
    // to 0 itself.
    int shows = 0;
    QList<AnimationData::Frame> shownFrames;
    QColor shownColor;
};

}  // namespace

TEST(FindRobotVocabulary, RawValuesNamesAndColours) {
    // The accepted range includes the end marker: 28 converts to count, while 29 and -1 give
    // nullopt. Code that converts a raw value must therefore be ready to receive count, which has
    // an empty file name.
    EXPECT_EQ(findRobotAnimationFromRawValue(0), FindRobotAnimation::minus);
    EXPECT_EQ(findRobotAnimationFromRawValue(28), FindRobotAnimation::count);
    EXPECT_EQ(findRobotAnimationFromRawValue(29), std::nullopt);
    EXPECT_EQ(findRobotAnimationFromRawValue(-1), std::nullopt);
    EXPECT_EQ(findRobotColorFromRawValue(7), FindRobotColor::count);
    EXPECT_EQ(findRobotColorFromRawValue(8), std::nullopt);
    const std::vector<std::pair<FindRobotAnimation, QString>> names{
        {FindRobotAnimation::minus, "_"},   {FindRobotAnimation::hash, "#"},    {FindRobotAnimation::plus, "+"},
        {FindRobotAnimation::twoArrow, "2Arrow"}, {FindRobotAnimation::kuldar, "Kuldar"},
        {FindRobotAnimation::xLetter, "X"}, {FindRobotAnimation::count, ""}};
    for (const auto& [animation, name] : names) EXPECT_EQ(fileName(animation), name);
    EXPECT_EQ(uiColor(FindRobotColor::blue), QColor(10, 20, 255));
    EXPECT_EQ(uiColor(FindRobotColor::pink), QColor(255, 0, 255));
    EXPECT_EQ(uiColor(FindRobotColor::count).alpha(), 0);
}

// Only entries of exactly 255, 255, 255 take the chosen colour.
TEST(FindRobotVocabulary, OnlyWhiteTakesTheChosenColour) {
    struct Case {
        AnimationPalette entry;
        FindRobotColor color;
        AnimationPalette expected;
    };
    // The near misses matter most here: 255, 255, 254 is one step from white and stays, and an
    // entry without green stays too, since an absent channel does not count as 255.
    const std::vector<Case> cases{
        {palette(255, 255, 255), FindRobotColor::blue, palette(10, 20, 255)},
        {palette(255, 255, 255), FindRobotColor::white, palette(255, 255, 255)},
        {palette(255, 255, 255), FindRobotColor::yellow, palette(255, 255, 0)},
        {palette(255, 255, 254), FindRobotColor::blue, palette(255, 255, 254)},
        {palette(255, std::nullopt, 255), FindRobotColor::red, palette(255, std::nullopt, 255)},
        {palette(0, 0, 0), FindRobotColor::green, palette(0, 0, 0)},
    };
    for (const Case& one : cases) {
        AnimationData record;
        record.palettes = QList<AnimationPalette>{one.entry};
        FindRobotPatterns::recolor(record, one.color);
        EXPECT_EQ(record.palettes->front(), one.expected) << int(one.color);
    }
}

// Decoding keeps what is there and nothing else; encoding writes only what is present; a value
// of the wrong kind spoils the file.
TEST(FindRobotVocabulary, RecordsRoundTripThroughJson) {
    // One frame with rows of two and one indices, so rows may differ in length, followed by an
    // empty object, which must decode to a record with nothing set.
    const QByteArray json = R"([{"frames":[[[0,1],[1]]],"palette":[{"r":255,"b":3}],"fps":4,"transition":"fade"},{}])";
    const auto records = AnimationData::listFromJson(json);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->size(), 2);
    const AnimationData& first = records->front();
    EXPECT_EQ(first.frames, (QList<AnimationData::Frame>{{{0, 1}, {1}}}));
    EXPECT_EQ(first.palettes->front(), palette(255, std::nullopt, 3));
    EXPECT_EQ(first.fps, 4);
    EXPECT_EQ(first.transition, "fade");
    EXPECT_EQ(records->back(), AnimationData());
    // QJsonObject keeps its keys sorted, so the expected text has fps first and b before r,
    // whatever order the input used.
    EXPECT_EQ(QJsonDocument(first.toJson()).toJson(QJsonDocument::Compact),
              R"({"fps":4,"frames":[[[0,1],[1]]],"palette":[{"b":3,"r":255}],"transition":"fade"})");
    EXPECT_TRUE(records->back().toJson().isEmpty());
    // In turn: an object instead of a list, a number given as text, a fractional channel, a text
    // index inside a row, an element that is no object, and text that is not JSON. One bad value
    // rejects the whole list, not just its record.
    for (const QByteArray& bad : {QByteArray(R"({"frames":[]})"), QByteArray(R"([{"fps":"6"}])"),
                                  QByteArray(R"([{"palette":[{"r":1.5}]}])"), QByteArray(R"([{"frames":[[[0,"1"]]]}])"),
                                  QByteArray("[1]"), QByteArray("not json")})
        EXPECT_FALSE(AnimationData::listFromJson(bad)) << bad.toStdString();
}

TEST_F(FindRobotPatternFiles, AFileBecomesTheRobotListAndShowsItsFirstFrames) {
    const QString path = write(R"([{"frames":[[[0,1]]],"palette":[{"r":255,"g":255,"b":255},{"r":0,"g":0,"b":0}],"fps":1},
                                  {"frames":[[[1,1]]],"palette":[{"r":255,"g":255,"b":255}]}])");
    const auto list = build(path, FindRobotColor::blue);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2);
    // White became blue's 10, 20, 255 while black kept its zeros, so recolouring happens before
    // the record is encoded for the robot.
    EXPECT_EQ(QJsonDocument(list->at(0).toObject()).toJson(QJsonDocument::Compact),
              R"({"fps":1,"frames":[[[0,1]]],"palette":[{"b":255,"g":20,"r":10},{"b":0,"g":0,"r":0}]})");
    // Two records but a single show: only the first record's frames reach the callback, with the
    // chosen colour.
    EXPECT_EQ(shows, 1);
    EXPECT_EQ(shownFrames, (QList<AnimationData::Frame>{{{0, 1}}}));
    EXPECT_EQ(shownColor, QColor(10, 20, 255));
}

// An empty list goes to the robot and nothing shows; a missing or broken file sends nothing.
TEST_F(FindRobotPatternFiles, EmptyMissingAndBrokenFiles) {
    const auto empty = build(write("[]"), FindRobotColor::red);
    // The optional holds a value although the list inside is empty, which sets this case apart
    // from the two failures below.
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
    EXPECT_EQ(shows, 0);
    EXPECT_FALSE(build(folder.path() + "/none.json", FindRobotColor::red));
    EXPECT_FALSE(build(write(R"({"frames":[]})"), FindRobotColor::red));
    EXPECT_EQ(shows, 0);
}

// Every picture has its file in the bundle, names like "#" and "+" included, read as files.
TEST_F(FindRobotPatternFiles, EveryShippedPictureLoads) {
    // Runs from 0 to 27; count is left out because it stands for no picture and has an empty path,
    // as checked after the loop.
    for (int raw = 0; raw < int(FindRobotAnimation::count); ++raw) {
        const auto animation = FindRobotAnimation(raw);
        shows = 0;
        const auto list = FindRobotPatterns::makeMatrixAnimations(
            animation, FindRobotColor::green, [this](const QList<AnimationData::Frame>& frames, const QColor&) {
                ++shows;
                shownFrames = frames;
            });
        ASSERT_TRUE(list) << fileName(animation).toStdString();
        EXPECT_FALSE(list->isEmpty());
        EXPECT_EQ(shows, 1);
        // Fatal, because first() on an empty list would be undefined.
        ASSERT_FALSE(shownFrames.isEmpty());
        EXPECT_EQ(shownFrames.first().size(), 8) << fileName(animation).toStdString();
    }
    EXPECT_TRUE(FindRobotPatterns::patternPath(FindRobotAnimation::count).isEmpty());
}

// One dot per index, 27 points; 1 is unlit dark grey, every other index the chosen colour.
TEST_F(FindRobotPatternFiles, TheMatrixViewShowsOneDotPerIndex) {
    const QColor chosen(0, 255, 0);
    // Eight rows of eight, every index 1, so the dot checked below is grey even though the chosen
    // colour is green.
    KestMatrixView square(QStringLiteral("Kuldar KEST"), AnimationData::Frame(8, AnimationData::Row(8, 1)), chosen);
    EXPECT_EQ(square.titleLabel()->text(), "Your connected Kuldar KEST is displaying this:");
    EXPECT_EQ(square.numberOfSections(), 8);
    EXPECT_EQ(square.numberOfItemsInSection(7), 8);
    ASSERT_TRUE(square.cellForItem(7, 7));
    EXPECT_EQ(square.cellForItem(7, 7)->size(), QSize(27, 27));
    EXPECT_EQ(square.dotColor(3, 3), TrovColor::quevMoreDarkGray().toQColor());

    // Sections follow the rows and items follow each row's own length, so the second row has one
    // cell and asking for item 1 there gives null.
    KestMatrixView ragged(QStringLiteral("Kuldar KEST"), {{0, 2, 5}, {7}}, chosen);
    EXPECT_EQ(ragged.numberOfItemsInSection(0), 3);
    EXPECT_EQ(ragged.numberOfItemsInSection(1), 1);
    EXPECT_FALSE(ragged.cellForItem(1, 1));
    for (int item = 0; item < 3; ++item) EXPECT_EQ(ragged.dotColor(0, item), chosen);

    KestMatrixView empty(QStringLiteral("Kuldar KEST"), {}, chosen);
    EXPECT_EQ(empty.numberOfSections(), 0);
}
