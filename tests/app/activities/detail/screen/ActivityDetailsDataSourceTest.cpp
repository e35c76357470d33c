// The activity details' cards: which rows each kind of activity gets, how each is filled and
// sized, and where the standards' links go.
#include "app/activities/detail/ActivityAttachedProgramCell.h"
#include "app/activities/detail/ActivityLearningStandardsCell.h"
#include "app/browse/details/ContentDetailsCreatorCell.h"
#include "app/activities/detail/screen/ActivityDetailsDataSource.h"
#include "app/activities/detail/screen/ActivityDetailsDelegate.h"
#include "app/browse/details/ContentDetailTextCell.h"
#include "app/browse/details/ActivityCodeView.h"
#include "app/browse/lists/ButtonFooterCollectionViewCell.h"
#include "app/content/records/LearningStandardModel.h"
#include "app/platform/AttributedLabel.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "tests/app/activities/detail/screen/ActivityDetailFixture.h"

namespace kuldar::test {
namespace {

// Keeps what the cancel button and the standards' links report. The other callbacks do nothing, so
// a test that needs one of them must record it first.
class RecordingDetailsDelegate : public ActivityDetailsDelegate {
public:
    void robotAreaTapped() override {}
    void contentDetailsCreatorInterfaceStyleDidChange(ContentDetailsCreatorCell*) override {}
    void contentDetailsPreviewCellDidTapImageView(QWidget*, const IndexPath&) override {}
    void attachedProgramCellViewProgramButtonTapped(QObject*, const std::shared_ptr<ProgramModel>&) override {}
    void attachedProgramCellResetProgramButtonTapped(QObject*) override {}
    void attachedProgramCellReplaceProgramButtonTapped(QObject*) override {}
    void attachedProgramCellDidTapProgram(const std::shared_ptr<ProgramModel>&) override {}
    void didTapDeleteChallengeButtonFromSender(QObject* sender) override { deleteSenders << sender; }
    void showLearningStandardDetails(const std::shared_ptr<LearningStandardModel>& standard) override { standards << standard; }

    QList<QObject*> deleteSenders;
    QList<std::shared_ptr<LearningStandardModel>> standards;
};

// Which started activity a case gets. With none the data source is built from the activity alone;
// ownProgram is self-assigned as well and carries the program identifier "p-own".
enum class Started { none, selfAssigned, teachers, ownProgram };

class ActivityDetailsDataSourceTest : public ActivityDetailFixture {
protected:
    void SetUp() override {
        ActivityDetailFixture::SetUp();
        // The cards are expected to be 600 wide in a list of 612, so this width and the expected
        // sizes have to change together.
        list.resize(612, 800);
    }
    // Given a started activity, the source is built from that alone and `shown` is not used;
    // started() has already attached the activity to it. The caller owns the source, while the
    // list gets a bare pointer.
    std::unique_ptr<ActivityDetailsDataSource> make(const ActivityModelPtr& shown, const std::shared_ptr<ChallengeModel>& challenge) {
        auto source = challenge ? ActivityDetailsDataSource::initWithCollectionView(&list, challenge, &delegate)
                                : ActivityDetailsDataSource::initWithCollectionView(&list, shown, &delegate);
        // The last section's row takes its height from this: 74 as it stands, 124 when it also
        // holds the cancel button.
        source->setFooterHeight(74);
        list.setDataSource(source.get());
        return source;
    }
    // Asks the source directly, without any layout of the list. The result has one count per
    // section, so comparing it with a case also checks that there are five sections.
    QList<int> rows(ActivityDetailsDataSource& source) {
        QList<int> counts;
        for (int section = 0; section < source.numberOfSectionsInCollectionView(list); ++section)
            counts << source.numberOfItemsInSection(list, section);
        return counts;
    }
    // Null when the source gives a cell of another type, which the tests use to check the kind of
    // card as well as its content.
    template <typename T>
    T* cell(ActivityDetailsDataSource& source, int section, int row) {
        return qobject_cast<T*>(source.cellForItemAtIndexPath(list, {section, row}));
    }

    CollectionView list;
    RecordingDetailsDelegate delegate;
};

// The worked cases: rows per section, the footer card and its height, the creator's code and the
// program card's flags.
QJsonArray withEmptySet(QJsonArray sets) {
    // The added set has no "standard_sets" at all, so it must not get a row. The array comes in by
    // value, and the caller's own stays as it was.
    sets.append(QJsonObject{{"id", "e"}, {"abbreviation", "NGSS"}});
    return sets;
}

TEST_F(ActivityDetailsDataSourceTest, RowsFollowWhatTheActivityHas) {
    const QJsonObject defaultProgram{{"id", "p-70"}, {"title", "Maze start"}};
    const struct {
        const char* name;
        QJsonObject fields;
        Started started;
        // By section: preview, creator and, once started, progress; the title, description and
        // meta data; the standards; the program and supplies; the footer. The standards count
        // their heading too, so three filled sets give 4 rows, and two filled sets with an empty
        // one give 3.
        QList<int> rows;
        // True only for self-assigned activities; it decides both the footer row's height and
        // whether that row is a button.
        bool cancel;
        const char* program;  // the program card's program, "" for none
        // Looked at only when `program` is not empty. A default program of an activity not yet
        // started has its replace button disabled.
        bool buttonsDisabled;
    } cases[] = {
        {"plain", {}, Started::none, {2, 2, 0, 0, 1}, false, "", false},
        {"started self-assigned", {}, Started::selfAssigned, {3, 2, 0, 0, 1}, true, "", false},
        {"teacher-assigned on the service", {}, Started::teachers, {3, 2, 0, 0, 1}, false, "", false},
        {"own program over a default", {{"default_program", defaultProgram}}, Started::ownProgram, {3, 2, 0, 1, 1}, true, "p-own", false},
        {"default program only", {{"default_program", defaultProgram}}, Started::none, {2, 2, 0, 1, 1}, false, "p-70", true},
        {"supplies only", {{"things_you_need", "Tape"}}, Started::none, {2, 2, 0, 1, 1}, false, "", false},
        {"description and three standard sets", {{"description", "Drive."}, {"edu_standards", standardSets(3)}}, Started::none,
         {2, 3, 4, 0, 1}, false, "", false},
        // A set without standards would be a heading over nothing; without any, no section.
        {"a set without standards", {{"edu_standards", withEmptySet(standardSets(2))}},
         Started::none, {2, 2, 3, 0, 1}, false, "", false},
        {"only sets without standards",
         {{"edu_standards", QJsonArray{QJsonObject{{"id", "c"}, {"abbreviation", "CSTA"}}, QJsonObject{{"id", "n"}, {"abbreviation", "NGSS"}}}}},
         Started::none, {2, 2, 0, 0, 1}, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ActivityModelPtr shown = activity(c.fields);
        std::shared_ptr<ChallengeModel> challenge;
        // Has the identifier the started activity is given below. The card must then show this
        // program and not the default "p-70".
        if (c.started == Started::ownProgram) program("p-own", 0);
        if (c.started != Started::none)
            challenge = started(shown, c.started != Started::teachers, false, c.started == Started::ownProgram ? std::optional<QString>("p-own") : std::nullopt);
        const auto source = make(shown, challenge);
        EXPECT_EQ(rows(*source), c.rows);
        EXPECT_EQ(source->canBeCancelled(), c.cancel);
        const QSizeF footer = *source->sizeForItemAtIndexPath(list, {4, 0});
        // The row is there in either case. Without a cancel button it is as high as the footer,
        // 74; the button adds 50.
        EXPECT_EQ(footer, QSizeF(600, c.cancel ? 124 : 74));
        auto* button = cell<ButtonFooterCollectionViewCell>(*source, 4, 0);
        ASSERT_EQ(button != nullptr, c.cancel);
        if (button) {
            EXPECT_EQ(button->actionButton()->currentTitle(), "Cancel Activity");
            EXPECT_EQ(button->topSpacing(), 10);
            // click() runs the handler before it returns, so the report can be counted at once.
            // The delegate serves every case, hence the clearing afterwards.
            button->actionButton()->click();
            EXPECT_EQ(delegate.deleteSenders.size(), 1);
            delegate.deleteSenders.clear();
        }
        EXPECT_EQ(*source->sizeForItemAtIndexPath(list, {0, 0}), QSizeF(600, 210));
        EXPECT_EQ(*source->sizeForItemAtIndexPath(list, {0, 1}), QSizeF(600, 85));
        // Row 2 of the first section, the progress card, exists only for a started activity.
        if (challenge) {
            EXPECT_EQ(*source->sizeForItemAtIndexPath(list, {0, 2}), QSizeF(600, 80));
        }
        // The supplies-only case stops here too: its row in section 3 is a text card, and the cast
        // to a program card would give null.
        if (QString(c.program).isEmpty()) continue;
        auto* card = cell<ActivityAttachedProgramCell>(*source, 3, 0);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->program()->identifier(), c.program);
        EXPECT_EQ(card->replaceButton()->isEnabled(), !c.buttonsDisabled);
        // The source's height must match what the filled card asks for at the same width, or the
        // card would be cut off or leave a gap.
        EXPECT_EQ(source->sizeForItemAtIndexPath(list, {3, 0})->height(), card->preferredLayoutSizeFittingWidth(600).height());
    }
}

// The creator row shows the code a teacher hands out, the service's own over the identifier.
TEST_F(ActivityDetailsDataSourceTest, TheCreatorRowShowsTheServicesActivityCode) {
    // The fixture's activity has the identifier "act-7", so "KQ101" can only have come from the
    // activity_code field.
    const auto source = make(activity({{"activity_code", "KQ101"}}), nullptr);
    auto* creator = cell<ContentDetailsCreatorCell>(*source, 0, 1);
    ASSERT_TRUE(creator);
    EXPECT_EQ(creator->outlets().activityCodeContainerView->codeTextView()->toPlainText(), "KQ101");
}

// Text cards: the title, the description before the meta data, the standards' heading and the
// supplies with and without a program card before them; each measured as it is shown.
TEST_F(ActivityDetailsDataSourceTest, TextCardsAndTheirSpacings) {
    const QJsonObject defaultProgram{{"id", "p-70"}, {"title", "Maze start"}};
    // A program card takes row 0 of section 3 and moves the supplies to row 1; their spacings stay
    // the same.
    for (const bool withProgram : {false, true}) {
        SCOPED_TRACE(withProgram);
        QJsonObject fields{{"description", "Drive through the maze."}, {"things_you_need", "Tape"}, {"edu_standards", standardSets(1)}};
        if (withProgram) fields.insert("default_program", defaultProgram);
        const auto source = make(activity(fields), nullptr);
        const struct {
            IndexPath at;
            QString header;
            double bottom;
            double top;
        } texts[] = {
            {{1, 0}, "Maze Runner", 10, 20},
            {{1, 1}, "Description", 0, 10},
            {{2, 0}, "Learning Standards", 0, 20},
            {{3, withProgram ? 1 : 0}, "Supplies", 0, 20},
        };
        for (const auto& text : texts) {
            auto* card = cell<ContentDetailTextCell>(*source, text.at.section, text.at.row);
            ASSERT_TRUE(card);
            // Joined, so the check holds whichever of the two labels carries the words.
            const QString shown = card->headerLabel()->text() + card->descriptionTextView()->text();
            EXPECT_TRUE(shown.contains(text.header)) << shown.toStdString();
            EXPECT_EQ(card->bottomSpacing(), text.bottom);
            EXPECT_EQ(card->topSpacing(), text.top);
            EXPECT_EQ(source->sizeForItemAtIndexPath(list, text.at)->height(), card->preferredLayoutSizeFittingWidth(600).height());
        }
        EXPECT_EQ(source->textSections().first().subHeaderText, "Do you have everything you need?");
    }
}

// Three sets: the divider shows under the last only. A standard's link reports that standard;
// any other scheme, or a set that is not the activity's, reports nothing.
TEST_F(ActivityDetailsDataSourceTest, StandardsRowsAndTheirLinks) {
    const auto source = make(activity({{"edu_standards", standardSets(3)}}), nullptr);
    // Row 0 is the heading, so the sets are rows 1 to 3. isHidden() is asked because the list is
    // never shown here, and isVisible() would be false for every divider.
    for (int row = 1; row <= 3; ++row) {
        auto* card = cell<ActivityLearningStandardsCell>(*source, 2, row);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->bottomDivider()->isHidden(), row < 3) << row;
    }
    // The answer is false for a handled link as well, so only the delegate's list tells whether it
    // was reported. QUrl turns the host into lower case: the set arrives as "set1" and must still
    // be found as "Set1". The fixture numbers from 0, so S1 is the second set's standard, with
    // notation K.1.
    EXPECT_FALSE(source->textViewShouldInteractWithURL(QUrl("learning-standard://Set1/S1")));
    ASSERT_EQ(delegate.standards.size(), 1);
    EXPECT_EQ(delegate.standards[0]->notation(), "K.1");
    EXPECT_EQ(delegate.standards[0]->standardDescription(), "Counts to 1.");
    // In turn: two other schemes with an otherwise matching set and standard, a set the activity
    // lacks, and a standard that exists but belongs to Set2.
    for (const char* other : {"https://Set1/S1", "file:///Set1/S1", "learning-standard://Set9/S1", "learning-standard://Set1/S2"})
        EXPECT_FALSE(source->textViewShouldInteractWithURL(QUrl(other))) << other;
    // Still the one report from the first link, so none of the four added another.
    EXPECT_EQ(delegate.standards.size(), 1);
}

}  // namespace
}  // namespace kuldar::test
