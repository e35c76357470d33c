/*
 * Checks how a detail cell sets out a header, an optional sub-header and an optional description,
 * and which links it agrees to open. The fixture makes a new cell from its nib for each test; the
 * tests configure it, often several times over, then read back its text view, header label,
 * divider and height. Layout is judged through the text document, where a character position leads
 * to its paragraph for the alignment and to its fragment for the font. Links go through static
 * functions, so openers installed by a test are shared state that the fixture clears afterwards.
 */
#include "app/browse/details/ContentDetailTextCell.h"
#include "app/platform/AttributedLabel.h"
#include "app/platform/UrlOpener.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/base/TrovFont.h"
#include "tests/app/ui/kit/views/ViewsFixture.h"

#include <QTextBlock>
#include <QTextDocument>

namespace kuldar {
namespace {

// Takes the place of the browser: keeps the URLs in the order they were opened and reports
// success, so no real page is opened.
class RecordingOpener : public UrlOpener {
public:
    bool open(const QUrl& url) override {
        opened << url;
        return true;
    }
    QList<QUrl> opened;
};

// The face a run is drawn in: family, weight and size.
bool sameFace(const QFont& a, const QFont& b) {
    // Both sizes are compared because a QFont holds its size either in points or in pixels and
    // returns -1 for the other; a difference shows in whichever unit is set.
    return a.family() == b.family() && a.weight() == b.weight() && a.pointSizeF() == b.pointSizeF() && a.pixelSize() == b.pixelSize();
}

class ContentDetailTextCellTest : public test::ViewsFixture {
protected:
    void SetUp() override {
        ViewsFixture::SetUp();
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        ContentDetailTextCell::registerNib();
        // A null cell fails the fatal assertion below, and the test body is then not run, so tests
        // may use `cell` without checking it.
        cell.reset(ReusableCell::instantiateFromNib<ContentDetailTextCell>());
        ASSERT_TRUE(cell);
    }
    void TearDown() override {
        // Both openers are static and outlive the test, while those a test installs refer to
        // locals of its body, which are already gone here. Leaving them installed would let a
        // later test call into dead objects.
        UrlOpener::install(nullptr);
        ContentDetailTextCell::installApplicationLinkOpener({});
        ViewsFixture::TearDown();
    }
    // The alignment of the paragraph holding the text's `position`.
    static Qt::Alignment alignmentAt(const AttributedLabel& label, int position) {
        // The mask drops the vertical bits, so the result compares equal to a plain AlignHCenter
        // or AlignLeft.
        return label.document()->findBlock(position).blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    }
    // Walks the runs of equal format in the paragraph until one covers `position`, which counts
    // from the start of the document. A position in no run, such as the paragraph's end, gives a
    // default font.
    static QFont fontAt(const AttributedLabel& label, int position) {
        const QTextBlock block = label.document()->findBlock(position);
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().contains(position)) return it.fragment().charFormat().font();
        return {};
    }

    // Destroyed with the fixture object, so it still exists while TearDown runs.
    std::unique_ptr<ContentDetailTextCell> cell;
};

// One row of inputs with the whole text expected. nullopt stands for a text that was not given and
// "" for one given but empty; the last row shows that both leave just the header.
// `descriptionAlignment` is read only for a description that is not empty.
struct TextCase {
    const char* name;
    QString header;
    std::optional<QString> subHeader;
    std::optional<QString> description;
    QString shown;
    Qt::Alignment descriptionAlignment;
};

// A description of one line is centred like the header, and a line break in it turns it to the
// left. A sub-header also puts an empty line before the description, where a header alone is
// followed by a single break.
TEST_F(ContentDetailTextCellTest, PlainTextsGoToTheTextViewInOnePiece) {
    const TextCase cases[] = {
        {"header alone", "Maze", std::nullopt, std::nullopt, "Maze", Qt::AlignHCenter},
        {"one-line description", "Description", std::nullopt, QString("Drive the maze."), "Description\nDrive the maze.", Qt::AlignHCenter},
        {"sub-header and one line", "Title", QString("By Ada"), QString("Drive."), "Title\nBy Ada\n\nDrive.", Qt::AlignHCenter},
        {"description of two lines", "Description", std::nullopt, QString("First.\nSecond."), "Description\nFirst.\nSecond.", Qt::AlignLeft},
        {"empty description", "Maze", QString(""), QString(""), "Maze", Qt::AlignHCenter},
    };
    // The same cell serves all rows, so text or formatting left over from the row before would
    // show up as a failure.
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        cell->configureWithHeaderText(c.header, c.subHeader, c.description, 10, 20);
        AttributedLabel* text = cell->descriptionTextView();
        EXPECT_TRUE(cell->headerLabel()->isHidden());
        EXPECT_EQ(text->text(), c.shown);
        EXPECT_EQ(alignmentAt(*text, 0), Qt::AlignHCenter);
        EXPECT_TRUE(sameFace(fontAt(*text, 0), TrovFont::boldTitleTrovFontOfSize(18)));
        if (c.description && !c.description->isEmpty()) {
            // A line break takes one position in the string and in the document, so the index
            // serves both: in "Title\nBy Ada\n\nDrive." the description starts at 14. For two
            // lines this checks the first.
            const int at = int(c.shown.indexOf(*c.description));
            EXPECT_EQ(alignmentAt(*text, at), c.descriptionAlignment);
            EXPECT_TRUE(sameFace(fontAt(*text, at), TrovFont::lightTrovFontOfSize(16)));
        }
    }
    // "Title" takes positions 0 to 4 and the break 5, so position 7 lies inside "By Ada". The
    // sub-header is set at 14, smaller than the description's 16.
    cell->configureWithHeaderText("Title", QString("By Ada"), std::nullopt, 10, 20);
    EXPECT_TRUE(sameFace(fontAt(*cell->descriptionTextView(), 7), TrovFont::lightTrovFontOfSize(14)));
}

// Markup in the description changes the arrangement: the header moves to its own label, which
// stays hidden for plain texts, and the text view is left to the description.
TEST_F(ContentDetailTextCellTest, HtmlDescriptionKeepsTheHeaderApartAndItsLinks) {
    cell->configureWithHeaderText("Description", std::nullopt, QString("<p>See <a href=\"https://example.com/a\">this page</a>.</p>"), 10,
                                  20);
    EXPECT_FALSE(cell->headerLabel()->isHidden());
    EXPECT_EQ(cell->headerLabel()->text(), "Description");
    EXPECT_TRUE(cell->descriptionTextView()->text().contains("See this page."));
    // Fatal, because the next line reads the first link and must not index an empty list.
    ASSERT_EQ(cell->descriptionTextView()->links().size(), 1);
    EXPECT_EQ(cell->descriptionTextView()->links()[0].url, QUrl("https://example.com/a"));
}

TEST_F(ContentDetailTextCellTest, SpacingsAndTheDivider) {
    // The expected top spacing is the last argument, 20, not the 0 before it.
    cell->configureWithHeaderText("Maze", std::nullopt, std::nullopt, 0, 20);
    EXPECT_TRUE(cell->bottomDivider()->isHidden());
    EXPECT_EQ(cell->topSpacing(), 20);
    cell->configureWithHeaderText("Maze", std::nullopt, QString("A long description that wraps onto several lines at a narrow width."),
                                  10, 20);
    EXPECT_FALSE(cell->bottomDivider()->isHidden());
    // Only the order of the two heights is checked, so the test does not depend on exact font
    // metrics: the same text needs more lines at 200 than at 800.
    EXPECT_GT(cell->preferredLayoutSizeFittingWidth(200).height(), cell->preferredLayoutSizeFittingWidth(800).height());
}

// Links of user-made text: web pages go to the browser, the application's own links stay in it,
// anything else is never opened.
TEST_F(ContentDetailTextCellTest, OnlyWebAndApplicationLinksOpen) {
    RecordingOpener browser;
    UrlOpener::install(&browser);
    QList<QUrl> inApplication;
    ContentDetailTextCell::installApplicationLinkOpener([&](const QUrl& url) {
        inApplication << url;
        return true;
    });
    const std::pair<const char*, bool> links[] = {
        {"https://example.com/a", true},          {"http://example.com/b", true},   {"kuldar-quev://remixes/42", true},
        {"file:///etc/passwd", false},            {"javascript:alert(1)", false},   {"smb://host/share", false},
    };
    for (const auto& [link, opens] : links) EXPECT_EQ(ContentDetailTextCell::openLink(QUrl(link)), opens) << link;
    // The two lists show the route as well as the result: a link handed to the wrong opener would
    // still return true above, but would turn up in the wrong list here. Refused links must be in
    // neither.
    EXPECT_EQ(browser.opened, (QList<QUrl>{QUrl("https://example.com/a"), QUrl("http://example.com/b")}));
    EXPECT_EQ(inApplication, QList<QUrl>{QUrl("kuldar-quev://remixes/42")});
}

}  // namespace
}  // namespace kuldar
