/*
 * Checks how the ribbon's keys are read from a JSON file in the resource bundle. A test writes the
 * file, loads the bundle and asks for the keys; an entry that does not map is dropped and named in
 * a warning, and a file that cannot be used gives an empty list. The last tests cover the
 * flattening of keys and their option groups into one row, and hold the shipped file to the
 * commands the editor page knows.
 */
#include "app/program/editor/TextCanvasRibbonModel.h"

#include "tests/app/ui/kit/base/BundleFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>

using namespace kuldar;
using kuldar::test::BundleFixture;
using kuldar::test::WarningCapture;

namespace {

class TextCanvasRibbonModelTest : public BundleFixture {
protected:
    // The file is written before load(), so it is in place when the bundle is loaded.
    QList<TextCanvasRibbonModel> loadFile(const QByteArray& json) {
        writeBundleFile("TextCanvasRibbonData.json", json);
        load();
        return TextCanvasRibbonModel::canvasRibbonModel();
    }
};

QStringList labels(const QList<TextCanvasRibbonModel>& models) {
    QStringList texts;
    for (const TextCanvasRibbonModel& model : models) texts.append(model.displayString);
    return texts;
}

// The first key has the required values alone; the second adds the optional ones, unknown members
// to be ignored and options nested two deep. In a raw string \n stays a backslash and an n, which
// the JSON parser turns into a line break, so the expected command holds a real one.
const char* const twoKeys = R"([
  {"displayString": "(", "action": {"command_type": "insert", "command": "("}},
  {"displayString": "if", "fontOffset": 3, "transform": -90, "onlyGrouped": true, "comment": "ignored",
   "action": {"command": "if ($0) {\n}", "command_type": "snippet", "extra": 1},
   "extraOptions": [{"displayString": "else", "action": {"command_type": "snippet", "command": " else {$0}"},
                     "extraOptions": [{"displayString": "e", "action": {"command_type": "insert", "command": "e"}}]}]}
])";

}  // namespace

TEST_F(TextCanvasRibbonModelTest, MapsEveryKeyWithItsOptionalValuesOrTheirDefaults) {
    const QList<TextCanvasRibbonModel> models = loadFile(twoKeys);
    ASSERT_EQ(models.size(), 2);
    const TextCanvasRibbonModel& plain = models[0];
    EXPECT_EQ(plain.displayString, "(");
    EXPECT_EQ(plain.action, (RibbonActionModel{"(", "insert"}));
    EXPECT_EQ(plain.fontOffset, 0u);
    EXPECT_EQ(plain.transform, 0);
    EXPECT_FALSE(plain.onlyGrouped);
    // Absent options give no value, which is not the same as an empty list.
    EXPECT_FALSE(plain.extraOptions.has_value());

    const TextCanvasRibbonModel& full = models[1];
    EXPECT_EQ(full.action, (RibbonActionModel{"if ($0) {\n}", "snippet"}));
    EXPECT_EQ(full.fontOffset, 3u);
    EXPECT_EQ(full.transform, -90);
    EXPECT_TRUE(full.onlyGrouped);
    ASSERT_TRUE(full.extraOptions.has_value());
    ASSERT_EQ(full.extraOptions->size(), 1);
    const TextCanvasRibbonModel& option = full.extraOptions->first();
    EXPECT_EQ(option.displayString, "else");
    ASSERT_TRUE(option.extraOptions.has_value());
    EXPECT_EQ(labels(*option.extraOptions), QStringList{"e"});
}

TEST_F(TextCanvasRibbonModelTest, EveryCallReadsTheFileAgainIntoAListOfItsOwn) {
    QList<TextCanvasRibbonModel> first = loadFile(twoKeys);
    // Read again without another load(). The two lists are equal but separate, so changing the
    // first touches neither the second nor a later read.
    const QList<TextCanvasRibbonModel> second = TextCanvasRibbonModel::canvasRibbonModel();
    EXPECT_EQ(first, second);
    first[1].extraOptions.reset();
    first[0].displayString = "changed";
    EXPECT_EQ(TextCanvasRibbonModel::canvasRibbonModel(), second);

    // The file changes under a loaded bundle and the next call has to see it, so the keys must not
    // be cached.
    writeBundleFile("TextCanvasRibbonData.json", "[]");
    EXPECT_TRUE(TextCanvasRibbonModel::canvasRibbonModel().isEmpty());
}

TEST_F(TextCanvasRibbonModelTest, AKeyThatDoesNotMapIsLeftOutAndLogged) {
    struct Case {
        const char* name;
        const char* key;
    };
    // Types are matched strictly: the number 1 is not a true, the text "90" is not a number, and
    // an offset has to be a whole number from 0 up. A wrong optional value drops the entire key
    // instead of falling back to its default.
    const Case cases[] = {
        {"no displayString", R"({"action": {"command_type": "insert", "command": "x"}})"},
        {"displayString a number", R"({"displayString": 1, "action": {"command_type": "insert", "command": "x"}})"},
        {"no action", R"({"displayString": "x"})"},
        {"action a text", R"({"displayString": "x", "action": "insert"})"},
        {"action spelled commandType", R"({"displayString": "x", "action": {"commandType": "insert", "command": "x"}})"},
        {"action without command", R"({"displayString": "x", "action": {"command_type": "insert"}})"},
        {"command a number", R"({"displayString": "x", "action": {"command_type": "insert", "command": 4}})"},
        {"fontOffset below zero", R"({"displayString": "x", "fontOffset": -1, "action": {"command_type": "i", "command": "x"}})"},
        {"fontOffset a fraction", R"({"displayString": "x", "fontOffset": 1.5, "action": {"command_type": "i", "command": "x"}})"},
        {"transform a text", R"({"displayString": "x", "transform": "90", "action": {"command_type": "i", "command": "x"}})"},
        {"onlyGrouped a number", R"({"displayString": "x", "onlyGrouped": 1, "action": {"command_type": "i", "command": "x"}})"},
        {"extraOptions an object", R"({"displayString": "x", "extraOptions": {}, "action": {"command_type": "i", "command": "x"}})"},
        {"not an object", R"("x")"},
    };
    const QByteArray good = R"({"displayString": "ok", "action": {"command_type": "insert", "command": "ok"}})";
    for (const Case& c : cases) {
        WarningCapture capture;
        // The bad key stands between two good ones to show that reading goes on after it.
        // Positions in the log count from 1, so it is key 2.
        const QList<TextCanvasRibbonModel> models = loadFile("[" + good + "," + c.key + "," + good + "]");
        EXPECT_EQ(labels(models), (QStringList{"ok", "ok"})) << c.name;
        EXPECT_EQ(capture.count("key 2 left out"), 1) << c.name << " " << capture.warnings().join('|').toStdString();
    }
}

TEST_F(TextCanvasRibbonModelTest, AnOptionThatDoesNotMapIsLeftOutOfItsKeyAloneAndNullsCountAsAbsent) {
    WarningCapture capture;
    const QList<TextCanvasRibbonModel> models = loadFile(R"([
      {"displayString": "+", "fontOffset": null, "action": {"command_type": "insert", "command": "+"},
       "extraOptions": [{"displayString": "-"}, {"displayString": "*", "action": {"command_type": "insert", "command": "*"}}]}
    ])");
    ASSERT_EQ(models.size(), 1);
    EXPECT_EQ(models[0].fontOffset, 0u);
    EXPECT_EQ(labels(models[0].extraOptions.value()), QStringList{"*"});
    // The first option lacks an action and is dropped alone; its key and the second option stay.
    // Options are counted from 1 in the log as well.
    EXPECT_EQ(capture.count("key 1, extra option 1 left out"), 1) << capture.warnings().join('|').toStdString();
}

TEST_F(TextCanvasRibbonModelTest, AMissingOrBrokenFileGivesNoKeysAndOneLogLine) {
    struct Case {
        const char* name;
        std::optional<QByteArray> file;
        const char* logged;
    };
    // No value means there is no file, while empty bytes mean a file with nothing in it; the two
    // are logged differently.
    const Case cases[] = {
        {"missing", std::nullopt, "has no such file"},
        {"not JSON", QByteArray("[{\"displayString\": "), "not JSON"},
        {"an object", QByteArray("{\"keys\": []}"), "not a JSON array"},
        {"empty", QByteArray(""), "not JSON"},
    };
    for (const Case& c : cases) {
        makeEmptyBundle();
        // Removed explicitly, so the missing case holds whatever the bundle folder contained
        // before.
        QFile::remove(bundlePath() + "/TextCanvasRibbonData.json");
        if (c.file) writeBundleFile("TextCanvasRibbonData.json", *c.file);
        load();
        // Made after load(), so the one warning has to come from reading the keys and not from
        // loading the bundle.
        WarningCapture capture;
        EXPECT_TRUE(TextCanvasRibbonModel::canvasRibbonModel().isEmpty()) << c.name;
        EXPECT_EQ(capture.warnings().size(), 1) << c.name;
        EXPECT_EQ(capture.count(c.logged), 1) << c.name << " " << capture.warnings().join('|').toStdString();
    }
}

TEST_F(TextCanvasRibbonModelTest, WithoutABundleThereAreNoKeys) {
    // Nothing was written before this load(), and reading the keys still has to give an empty list
    // and one warning.
    load();
    WarningCapture capture;
    EXPECT_TRUE(TextCanvasRibbonModel::canvasRibbonModel().isEmpty());
    EXPECT_EQ(capture.warnings().size(), 1);
}

TEST_F(TextCanvasRibbonModelTest, TheFlatRowHasEachKeyThenItsUngroupedOptionsAndNoGroups) {
    const QList<TextCanvasRibbonModel> models = loadFile(R"([
      {"displayString": "=", "action": {"command_type": "insert", "command": "="},
       "extraOptions": [{"displayString": "===", "action": {"command_type": "insert", "command": "==="}},
                        {"displayString": "!==", "onlyGrouped": true, "action": {"command_type": "insert", "command": "!=="}},
                        {"displayString": "?", "action": {"command_type": "insert", "command": "?"},
                         "extraOptions": [{"displayString": ":", "action": {"command_type": "insert", "command": ":"}}]}]},
      {"displayString": ";", "action": {"command_type": "insert", "command": ";"}},
      {"displayString": "(", "action": {"command_type": "insert", "command": "("}, "extraOptions": []}
    ])");
    // The options of "=" follow it, except "!==", which is for groups alone. ":" is missing
    // because options of options are not taken. The empty list on "(" is cleared as well, so no
    // entry of the row has a group.
    const QList<TextCanvasRibbonModel> row = TextCanvasRibbonModel::flatRow(models);
    EXPECT_EQ(labels(row), (QStringList{"=", "===", "?", ";", "("}));
    for (const TextCanvasRibbonModel& key : row) EXPECT_FALSE(key.extraOptions.has_value()) << key.displayString.toStdString();
    EXPECT_EQ(row[1].action.command, "===");
    // The list read is left as it was.
    EXPECT_EQ(models[0].extraOptions->size(), 3);
}

// The shipped keys speak the text editor page's two commands: "insert" puts the command's text
// at the caret; "snippet" does the same and leaves the caret where "$0" stood.
TEST_F(TextCanvasRibbonModelTest, TheShippedKeysAllMapAndSpeakTheEditorPagesCommands) {
    WarningCapture capture;
    ASSERT_TRUE(loadShipped());
    const QList<TextCanvasRibbonModel> models = TextCanvasRibbonModel::canvasRibbonModel();
    EXPECT_TRUE(capture.warnings().isEmpty()) << capture.warnings().join('|').toStdString();
    QFile file(shippedResources() + "/trov-resources.bundle/TextCanvasRibbonData.json");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The length of the raw array is compared with the mapped keys, so a key that was left out
    // shows in the count too.
    EXPECT_EQ(models.size(), QJsonDocument::fromJson(file.readAll()).array().size());

    QList<TextCanvasRibbonModel> everyKey = models;
    // One level of options is gathered; options inside options are not checked here.
    for (const TextCanvasRibbonModel& model : models) everyKey += model.extraOptions.value_or(QList<TextCanvasRibbonModel>());
    for (const TextCanvasRibbonModel& key : everyKey) {
        const std::string name = key.displayString.toStdString();
        EXPECT_FALSE(key.displayString.isEmpty());
        EXPECT_FALSE(key.action.command.isEmpty()) << name;
        EXPECT_TRUE(key.action.commandType == "insert" || key.action.commandType == "snippet") << name;
        // A snippet needs exactly one "$0" to place the caret; in an insert it would end up in the
        // text.
        EXPECT_EQ(key.action.command.count("$0"), key.action.commandType == "snippet" ? 1 : 0) << name;
    }
    // The desktop shows one flat row: it must stay short enough for its keys to read.
    const QList<TextCanvasRibbonModel> row = TextCanvasRibbonModel::flatRow(models);
    // Each key enters the row itself, so the row cannot be shorter than the list; the options come
    // on top.
    EXPECT_GE(row.size(), models.size());
    EXPECT_LE(row.size(), 20);
}
