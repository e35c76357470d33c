/*
 * Checks the row that shows an activity's tags, grades and duration: the plain text, the fonts of
 * captions and values, and the height measured for a width. Activities are made from JSON with
 * chosen keys left out, which decides what the row has to show. Plain text cannot tell bold from
 * light, so a helper walks the label's document and marks each run with a letter for its face.
 */
#include "app/activities/detail/ActivityMetaDataCell.h"
#include "app/platform/AttributedLabel.h"
#include "app/ui/kit/base/TrovFont.h"
#include "tests/app/activities/detail/DetailCellsFixture.h"

#include <QTextBlock>
#include <QTextDocument>

namespace kuldar {
namespace {

using ActivityMetaDataCellTest = test::DetailCellsFixture;

// The face a run is drawn in: family, weight and size.
bool sameFace(const QFont& a, const QFont& b) {
    // A QFont sized in points reports -1 as its pixel size, and the reverse, so both sizes are
    // compared. Attributes outside these four are ignored.
    return a.family() == b.family() && a.weight() == b.weight() && a.pointSizeF() == b.pointSizeF() && a.pixelSize() == b.pixelSize();
}

// The label's runs as "text|B" (bold title face) or "text|L" (light face), "¶" between paragraphs.
QStringList runs(const AttributedLabel& label) {
    const QFont bold = TrovFont::boldTitleTrovFontOfSize(ActivityMetaDataCell::fontSize);
    const QFont light = TrovFont::lightTrovFontOfSize(ActivityMetaDataCell::fontSize);
    QStringList out;
    // Blocks are paragraphs, and fragments are stretches of text that share one format. The
    // separator goes in front of each block but the first.
    for (QTextBlock block = label.document()->begin(); block.isValid(); block = block.next()) {
        if (block != label.document()->begin()) out << QStringLiteral("¶");
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QFont font = fragment.charFormat().font();
            // A run in neither face is marked "?", so a wrong font shows up in the failed
            // comparison instead of passing for one of the two.
            const QString face = sameFace(font, bold) ? QStringLiteral("B") : sameFace(font, light) ? QStringLiteral("L") : QStringLiteral("?");
            out << fragment.text() + QLatin1Char('|') + face;
        }
    }
    return out;
}

struct MetaCase {
    const char* name;
    QJsonObject json;
    QString tags;
    QString gradeAndDuration;
};

TEST_F(ActivityMetaDataCellTest, TagsGradesAndDurationFromTheActivity) {
    const QJsonArray robotics{QJsonObject{{"title", "robotics"}}};
    const QJsonArray science{QJsonObject{{"title", "science"}}};
    const QJsonObject thirty{{"name", "30 min"}};
    // Theme tags come before subject tags, and "robotics" is shown as "Robotics". Two grades make
    // a range, and a single one stands without "to". A missing part takes its caption and line
    // break with it, so an activity with nothing gives two empty texts.
    const MetaCase cases[] = {
        {"worked example",
         {{"theme_tags", robotics}, {"subject_tags", science}, {"minimum_grade", "3"}, {"maximum_grade", "5"}, {"duration", thirty}},
         "Tags: Robotics, Science",
         "Grade: 3 to 5\nDuration: 30 min"},
        {"nothing", {}, "", ""},
        {"grades without duration", {{"minimum_grade", "3"}, {"maximum_grade", "5"}}, "", "Grade: 3 to 5"},
        {"duration alone", {{"duration", thirty}}, "", "Duration: 30 min"},
        {"minimum grade alone", {{"minimum_grade", "3"}}, "", "Grade: 3"},
        {"maximum grade alone", {{"maximum_grade", "8"}, {"duration", thirty}}, "", "Grade: 8\nDuration: 30 min"},
    };
    // The cell is shared, so the "nothing" row also proves that the texts of the worked example
    // are cleared.
    auto made = cell<ActivityMetaDataCell>();
    for (const MetaCase& c : cases) {
        SCOPED_TRACE(c.name);
        made->configureWithActivity(activity(c.json));
        EXPECT_EQ(made->activityTagLabel()->text(), c.tags);
        EXPECT_EQ(made->gradeAndDurationLabel()->text(), c.gradeAndDuration);
    }
}

TEST_F(ActivityMetaDataCellTest, CaptionsBoldValuesLight) {
    auto made = cell<ActivityMetaDataCell>();
    made->configureWithActivity(activity({{"theme_tags", QJsonArray{QJsonObject{{"title", "robotics"}}}},
                                          {"minimum_grade", "3"},
                                          {"maximum_grade", "5"},
                                          {"duration", QJsonObject{{"name", "30 min"}}}}));
    EXPECT_EQ(runs(*made->activityTagLabel()), (QStringList{"Tags: |B", "Robotics|L"}));
    // The line break splits the text into two blocks, and the range "3 to 5" is a single light
    // run.
    EXPECT_EQ(runs(*made->gradeAndDurationLabel()), (QStringList{"Grade: |B", "3 to 5|L", "¶", "Duration: |B", "30 min|L"}));
}

// Narrower rows wrap the tags onto more lines and grow; the frame is put back after measuring; the
// same row emptied measures anew at a width it was measured at before.
TEST_F(ActivityMetaDataCellTest, MeasuresItsHeightAtAWidth) {
    auto made = cell<ActivityMetaDataCell>();
    QJsonArray tags;
    for (const char* tag : {"robotics", "science", "mathematics", "engineering", "art", "music", "coding", "physics"})
        tags.append(QJsonObject{{"title", tag}});
    made->configureWithActivity(activity({{"theme_tags", tags}, {"minimum_grade", "3"}, {"duration", QJsonObject{{"name", "1 hour"}}}}));
    // A position and size unlike either measured width, so a measurement that left the cell
    // resized would be noticed below.
    made->setGeometry(5, 6, 70, 80);
    const QSize wide = made->preferredLayoutSizeFittingWidth(900);
    const QSize narrow = made->preferredLayoutSizeFittingWidth(240);
    EXPECT_EQ(wide.width(), 900);
    EXPECT_EQ(narrow.width(), 240);
    EXPECT_GT(wide.height(), 40);
    EXPECT_GT(narrow.height(), wide.height());
    EXPECT_EQ(made->geometry(), QRect(5, 6, 70, 80));

    made->configureWithActivity(activity({}));
    // With its tags the row was taller at 240 than at 900. Emptied, it must be lower than even the
    // 900 height, so a height remembered by width alone would fail here.
    EXPECT_LT(made->preferredLayoutSizeFittingWidth(240).height(), wide.height());
}

}  // namespace
}  // namespace kuldar
