/*
 * Checks the row that lists an activity's learning standards: the sort order, the text with its
 * links, the report of a clicked link, the divider and the height. Standard sets are built from
 * small JSON documents, so ids and notations are known and link ranges can be counted by hand. A
 * click is aimed by asking the text layout where a character is drawn, and a recording delegate
 * then tells which link was hit.
 */
#include "app/activities/detail/ActivityLearningStandardsCell.h"
#include "app/content/records/StandardSetModel.h"
#include "app/platform/AttributedLabel.h"
#include "app/ui/kit/base/TrovColor.h"
#include "tests/app/activities/detail/DetailCellsFixture.h"

#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextDocument>

namespace kuldar {
namespace {

class RecordingLinks : public TextViewLinkDelegate {
public:
    bool textViewShouldInteractWithURL(const QUrl& url) override {
        urls << url;
        return false;
    }
    QList<QUrl> urls;
};

class ActivityLearningStandardsCellTest : public test::DetailCellsFixture {
protected:
    // Where the character at `position` is drawn.
    static QPoint pointAt(const AttributedLabel& label, int position) {
        // The layout counts positions from the start of its paragraph, not of the document, hence
        // the subtraction of the block's position.
        const QTextBlock block = label.document()->findBlock(position);
        const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
        const QPointF origin = block.layout()->position();
        // Two pixels past the character's left edge and half way down the line, so the point does
        // not sit on the boundary between two characters.
        return QPointF(origin.x() + line.cursorToX(position - block.position()) + 2, origin.y() + line.y() + line.height() / 2).toPoint();
    }
    // Ids follow the order given, not the sorted order: the first notation gets S0_x, the second
    // S1_x.
    static std::shared_ptr<StandardSetModel> standardSet(const QStringList& notations) {
        QJsonArray standards;
        for (qsizetype index = 0; index < notations.size(); ++index)
            standards.append(QJsonObject{{"id", QStringLiteral("S%1_x").arg(index)}, {"statement_notation", notations[index]}});
        return StandardSetModel::fromJson(QJsonObject{
            {"id", "Set_7F"}, {"abbreviation", "CCSS"}, {"standard_sets", QJsonArray{QJsonObject{{"standards", standards}}}}});
    }
};

TEST_F(ActivityLearningStandardsCellTest, NotationsSortedAsPlainText) {
    const auto set = standardSet({"b.1", "2.A", "10.B", "B.1", "1.C"});
    QStringList sorted;
    for (const auto& standard : ActivityLearningStandardsCell::sortedLearningStandards(*set)) sorted << *standard->notation();
    // Character codes decide: "." comes before "0", so 1.C precedes 10.B, and capitals precede
    // small letters. A numeric sort would put 10.B after 2.A.
    EXPECT_EQ(sorted, (QStringList{"1.C", "10.B", "2.A", "B.1", "b.1"}));
}

TEST_F(ActivityLearningStandardsCellTest, AbbreviationThenLinkedNotations) {
    auto made = cell<ActivityLearningStandardsCell>();
    RecordingLinks links;
    made->configureWithLearningStandards(standardSet({"2.A", "10.B"}), false, &links);
    AttributedLabel* text = made->learningStandardsTextView();
    EXPECT_EQ(text->text(), "CCSS: 10.B, 2.A");
    ASSERT_EQ(text->links().size(), 2);
    // "CCSS: " takes positions 0 to 5, so 10.B covers 6 to 9; the comma and space take 10 and 11,
    // and 2.A starts at 12.
    EXPECT_EQ(text->links()[0].start, 6);
    EXPECT_EQ(text->links()[0].length, 4);
    EXPECT_EQ(text->links()[1].start, 12);
    EXPECT_EQ(text->links()[1].length, 3);
    // Identifiers keep their case and underscores in the link's parts.
    const QUrl first = text->links()[0].url;
    EXPECT_EQ(first.scheme(), "learning-standard");
    // QUrl turns host names to lower case, so the set's id is compared that way, while the path is
    // compared exactly.
    EXPECT_EQ(first.host().toLower(), "set_7f");
    EXPECT_EQ(first.path(), "/S1_x");
    EXPECT_EQ(text->linkStyle().color, QColor(TrovColor::quevBlue()));
    EXPECT_FALSE(text->linkStyle().underline);
    EXPECT_FALSE(made->bottomDivider()->isHidden());

    // A click on the first notation reaches the delegate with its link.
    made->resize(400, 60);
    made->show();
    settle();
    // Position 7 is the "0" of 10.B, inside the first link's range of 6 to 9.
    QTest::mouseClick(text, Qt::LeftButton, {}, pointAt(*text, 7));
    EXPECT_EQ(links.urls, QList<QUrl>{first});
}

TEST_F(ActivityLearningStandardsCellTest, EmptySetsAndTheDivider) {
    auto made = cell<ActivityLearningStandardsCell>();
    made->configureWithLearningStandards(standardSet({}), true, nullptr);
    EXPECT_EQ(made->learningStandardsTextView()->text(), "CCSS: ");
    EXPECT_TRUE(made->learningStandardsTextView()->links().isEmpty());
    EXPECT_TRUE(made->bottomDivider()->isHidden());
    // A null set must clear the text left by the call before, and the false flag must bring the
    // hidden divider back.
    made->configureWithLearningStandards(nullptr, false, nullptr);
    EXPECT_TRUE(made->learningStandardsTextView()->text().isEmpty());
    EXPECT_FALSE(made->bottomDivider()->isHidden());
    EXPECT_GT(made->preferredLayoutSizeFittingWidth(300).height(), 0);
}

}  // namespace
}  // namespace kuldar
