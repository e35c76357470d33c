/*
 * Follows the legal sentence at the foot of a screen from its text to a click on one of its links.
 * LegalFooterText fills the sentence and finds the link texts in it. addLegalFooterToView() then
 * puts a label on the screen, plus an icon if an action is given, and hands the caller ownership
 * of the object that opens the links. The screen width, device idiom, strings and URL opener are
 * set through static calls, so a test sets them before it builds the footer or clicks.
 */
#include "tests/app/ui/kit/controller/ControllerFixture.h"
#include "tests/support/Click.h"
#include "tests/support/MessageCapture.h"
#include "tests/support/Screenshot.h"

#include "app/platform/Resources.h"
#include "app/platform/StringTable.h"
#include "app/platform/UrlOpener.h"
#include "app/foundation/config/WebSites.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/controller/AttributedLabelUrlOpener.h"
#include "app/ui/kit/controller/KuldarIconView.h"
#include "app/ui/kit/controller/LegalFooterLabel.h"
#include "app/ui/kit/controller/ViewControllerLegalFooter.h"
#include "app/ui/kit/inputs/LabelTrovNative.h"
#include "app/ui/kit/inputs/StringRules.h"
#include "app/ui/kit/views/ImageView.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

namespace kuldar {
namespace {

using test::ControllerFixture;

// The tests address this sentence by character offset: the link texts start at 32, 46 and 66, and
// the last one ends with the character at 84. A change of wording moves these numbers.
const QString sentence = QStringLiteral("By continuing, you agree to our Terms of Use, Privacy Policy, and Quev Privacy Policy.");
const QString sentenceFormat = QStringLiteral("By continuing, you agree to our %1$@, %2$@, and %3$@.");

// The hosts differ from one another, so a link built on the wrong one shows in its address.
WebSites sites() { return WebSites{"www.kuldar.example", "edu.kuldar.example", "support.kuldar.example", {}}; }

LegalFooterText english() {
    // make() gives an empty optional when a text is missing. All four are given here, so the
    // result is dereferenced without a check.
    return *LegalFooterText::make(QStringLiteral("Terms of Use"), QStringLiteral("Privacy Policy"),
                                  QStringLiteral("Quev Privacy Policy"), sentenceFormat);
}

QTextCharFormat formatAt(const AttributedLabel& label, int position) {
    QTextCursor cursor(label.document());
    cursor.setPosition(position + 1);  // the format of the character before the cursor
    return cursor.charFormat();
}

// The middle of the character at `position`, in the label's coordinates.
QPoint pointOf(const AttributedLabel& label, int position) {
    // Qt may put off laying out part of a document. A line that is not laid out yet is invalid,
    // and the point worked out from it would mean nothing.
    label.document()->documentLayout()->documentSize();  // lays the whole text out
    const QTextBlock block = label.document()->findBlock(position);
    const QTextLayout* layout = block.layout();
    // The layout counts from the start of its own block, `position` from the start of the
    // document.
    const int inBlock = position - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    // Halfway between the character's two edges, since a point on an edge could be taken for its
    // neighbour.
    const double x = (line.cursorToX(inBlock) + line.cursorToX(inBlock + 1)) / 2;
    return (layout->position() + QPointF(x, line.y() + line.height() / 2)).toPoint();
}

// Stands in for the system's opener: it lists the addresses in the order they come, repeats
// included, and reports success without starting a browser.
struct RecordingOpener : UrlOpener {
    QList<QUrl> opened;
    bool open(const QUrl& url) override {
        opened.append(url);
        return true;
    }
};

// A sign-in screen: the footer over a dark content view.
class LegalFooterTest : public ControllerFixture {
protected:
    void SetUp() override {
        ControllerFixture::SetUp();
        screen = new ViewController;
        screen->setAutoFillBackground(true);
        screen->setPalette(QPalette(QColor(0x01, 0x5B, 0x7E)));
    }
    void TearDown() override {
        // The recording opener is a local of the test body and is gone by now, so it is taken out
        // before anything else can open an address.
        UrlOpener::install(nullptr);
        ControllerFixture::TearDown();
    }
    // findChild() returns null when there is no such child, which the tests use to show that
    // nothing was added.
    LegalFooterLabel* footerLabel() const { return screen->findChild<LegalFooterLabel*>(); }
    KuldarIconView* icon() const { return screen->findChild<KuldarIconView*>(); }

    ViewController* screen = nullptr;
};

TEST(LegalFooterText, FillsTheSentenceAndFindsEachLinkText) {
    const LegalFooterText text = english();
    EXPECT_EQ(text.sentence(), sentence);
    using Range = LegalFooterText::Range;
    // Each pair is start and length. The first text ends at 32 + 12 = 44 and ", " brings the
    // second to 46; that ends at 60 and ", and " brings the third to 66.
    EXPECT_EQ(text.boldRanges(), QList<Range>({{32, 12}, {46, 14}, {66, 19}})) << "terms, privacy, then Quev privacy";
    const QList<LegalFooterText::Link> links = text.links(sites());
    ASSERT_EQ(links.size(), 3);
    // The links are in another order than the bold ranges, with the Quev page first. "Privacy
    // Policy" also stands at 71, inside the Quev text, so the search for it has to stop at 46.
    EXPECT_EQ(links[0].url, QUrl("https://edu.kuldar.example/child-policy"));
    EXPECT_EQ(links[0].range, Range({66, 19}));
    EXPECT_EQ(links[1].url, QUrl("https://www.kuldar.example/terms"));
    EXPECT_EQ(links[1].range, Range({32, 12}));
    EXPECT_EQ(links[2].url, QUrl("https://www.kuldar.example/privacy"));
    EXPECT_EQ(links[2].range, Range({46, 14})) << "the first occurrence, not the one inside the Quev text";
}

TEST(LegalFooterText, AMissingTextGivesNoFooterAndAMissingHostNoLink) {
    const std::optional<QString> none;
    EXPECT_FALSE(LegalFooterText::make(none, QStringLiteral("P"), QStringLiteral("Q"), sentenceFormat));
    // A null QString counts as missing, just like an empty optional.
    EXPECT_FALSE(LegalFooterText::make(QStringLiteral("T"), QString(), QStringLiteral("Q"), sentenceFormat));
    EXPECT_FALSE(LegalFooterText::make(QStringLiteral("T"), QStringLiteral("P"), QStringLiteral("Q"), none));
    WebSites noEducation = sites();
    // Without this host the Quev link drops out and the terms link moves up to index 0, while the
    // other two keep their pages.
    noEducation.educationHost.clear();
    const QList<LegalFooterText::Link> links = english().links(noEducation);
    ASSERT_EQ(links.size(), 2);
    EXPECT_EQ(links[0].url, QUrl("https://www.kuldar.example/terms"));
}

TEST_F(LegalFooterTest, SitsCentredAtTheBottomSizedToTheLongerHalf) {
    // `narrower` is what the label gives up on both sides together: 112 leaves 600 - 112 = 488,
    // with 56 on each side. `bottomInset` is the gap below the label.
    struct Row {
        const char* what;
        InterfaceIdiom idiom;
        double screenWidth;
        int narrower;
        int bottomInset;
    };
    const Row rows[] = {
        {"tablet", InterfaceIdiom::Pad, 1280, 120, 15},
        {"phone", InterfaceIdiom::Phone, 414, 120, 0},
        {"small phone, exactly 375 wide", InterfaceIdiom::Phone, 375, 112, 0},
    };
    for (const Row& row : rows) {
        Device::setIdiomForTesting(row.idiom);
        MainScreen::setWidthForTesting(row.screenWidth);
        // footerLabel() searches the current screen, so a new one for each row keeps it from
        // finding the label of the row before.
        screen = new ViewController;
        show(screen, {600, 400});
        const std::unique_ptr<AttributedLabelUrlOpener> opener = addLegalFooterToView(*screen, *screen, {}, english(), sites());
        ASSERT_NE(opener, nullptr) << row.what;
        LegalFooterLabel* label = footerLabel();
        ASSERT_NE(label, nullptr) << row.what;
        const int width = 600 - row.narrower;
        EXPECT_EQ(label->geometry().width(), width) << row.what;
        // QRect::center() rounds down on both sides alike: 0 to 599 and 60 to 539 both give 299.
        EXPECT_EQ(label->geometry().center().x(), QRect(0, 0, 600, 400).center().x()) << row.what;
        EXPECT_EQ(label->geometry().bottom() + 1, 400 - row.bottomInset) << row.what;

        // The size comes from the longer half of the sentence, cut at its middle space, set on a
        // single line of the label's width. The whole sentence therefore needs more than one line.
        const double expected = LabelTrovNative::singleLineFontSize(TrovFont::regularTrovFontOfSize(13),
                                                                    StringRules::longerHalfAtMiddleSpace(sentence), width, 0, true);
        EXPECT_DOUBLE_EQ(label->fontSize(), expected) << row.what;
        EXPECT_LT(label->fontSize(), 13) << row.what << ": the safe estimate is a step smaller at least";
        EXPECT_EQ(icon(), nullptr) << row.what << ": no action, no icon";
    }
}

TEST_F(LegalFooterTest, LinkTextsAreBoldAndLinkedInOrder) {
    show(screen, {600, 400});
    const auto opener = addLegalFooterToView(*screen, *screen, {}, english(), sites());
    LegalFooterLabel* label = footerLabel();
    const double size = label->fontSize();
    EXPECT_EQ(label->text(), sentence);

    // Character 3 lies in "continuing", outside the link texts.
    const QTextCharFormat plain = formatAt(*label, 3);
    EXPECT_EQ(plain.font().family(), TrovFont::regularTrovFontOfSize(size).family());
    EXPECT_EQ(plain.font().weight(), TrovFont::regularTrovFontOfSize(size).weight());
    EXPECT_DOUBLE_EQ(plain.font().pointSizeF(), size);
    EXPECT_EQ(plain.foreground().color(), QColor(Qt::white));
    // The first character of each link text, and 84, the last one of the third, which shows that
    // the bold range reaches its end.
    for (int position : {32, 46, 66, 84}) {
        const QTextCharFormat linked = formatAt(*label, position);
        EXPECT_EQ(linked.font().weight(), TrovFont::boldTrovFontOfSize(size).weight()) << position;
        EXPECT_DOUBLE_EQ(linked.font().pointSizeF(), size) << position;
        EXPECT_EQ(linked.foreground().color(), QColor(Qt::white)) << position;
        EXPECT_FALSE(linked.fontUnderline()) << position;
    }
    EXPECT_EQ(label->activeLinkStyle().color, QColor::fromRgbF(1.0 / 3, 1.0 / 3, 1.0 / 3)) << "dark grey while pressed";
    ASSERT_EQ(label->links().size(), 3);
    EXPECT_EQ(label->links()[0].url, QUrl("https://edu.kuldar.example/child-policy"));
    EXPECT_EQ(label->links()[1].url, QUrl("https://www.kuldar.example/terms"));
    EXPECT_EQ(label->links()[2].url, QUrl("https://www.kuldar.example/privacy"));
    // The alignment may carry vertical flags as well; the mask leaves the horizontal ones to
    // compare.
    EXPECT_EQ(label->document()->defaultTextOption().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_LE(label->height(), label->heightForWidth(label->width()));
}

TEST_F(LegalFooterTest, AFailedLookupAddsNothing) {
    show(screen, {600, 400});
    // An action is passed, yet no icon may appear: a missing text stops the whole footer, not just
    // the label.
    EXPECT_EQ(addLegalFooterToView(*screen, *screen, [] {}, std::nullopt, sites()), nullptr);
    EXPECT_EQ(footerLabel(), nullptr);
    EXPECT_EQ(icon(), nullptr);
}

// A translation whose sentence leaves out one of the link texts: that text is neither bold nor
// linked, the rest of the footer is built.
TEST_F(LegalFooterTest, ALinkTextMissingFromTheTranslatedSentenceGetsNeitherBoldNorLink) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("strings.json"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The English format is the key. Its translation has places for the first two texts and none
    // for the third, so the Quev text never enters the sentence.
    file.write(R"({"By continuing, you agree to our %1$@, %2$@, and %3$@.": "Mit dem Fortfahren akzeptierst du %1$@ und %2$@.",
                   "Terms of Use": "die Nutzungsbedingungen", "Privacy Policy": "die Datenschutzerklärung"})");
    file.close();
    // A copy to put back. It goes back before the first check on the footer, because a failing
    // ASSERT leaves the test at once.
    const StringTable shipped = Resources::strings();
    Resources::setStrings(StringTable::fromFile(path));
    show(screen, {600, 400});
    // With neither text nor sites passed, the footer looks both up itself: the strings in the
    // table just set, the sites in the configured list.
    const auto opener = addLegalFooterToView(*screen, *screen);
    Resources::setStrings(shipped);

    ASSERT_NE(opener, nullptr);
    LegalFooterLabel* label = footerLabel();
    EXPECT_EQ(label->text(), QStringLiteral("Mit dem Fortfahren akzeptierst du die Nutzungsbedingungen und die Datenschutzerklärung."));
    ASSERT_EQ(label->links().size(), 2);
    EXPECT_EQ(label->links()[0].url, QUrl("https://www.kuldar.invalid/terms")) << "the shipped list's product site";
    EXPECT_EQ(label->links()[1].url, QUrl("https://www.kuldar.invalid/privacy"));
    EXPECT_EQ(formatAt(*label, 0).font().weight(), TrovFont::regularTrovFontOfSize(13).weight());
    // "Mit dem Fortfahren akzeptierst du " is 34 characters long, so 34 is the first character of
    // the first link text.
    EXPECT_EQ(formatAt(*label, 34).font().weight(), TrovFont::boldTrovFontOfSize(13).weight());
}

TEST_F(LegalFooterTest, TheIconSitsAtTheTrailingCornerAndAnswersATripleClick) {
    struct Row {
        const char* what;
        double screenWidth;
        Qt::LayoutDirection direction;
        int expectedX;
    };
    // From left to right the x is the width less the trailing margin and the 40-point icon: 600 -
    // 20 - 40 = 540, or 544 with the 16-point margin of the small screen. From right to left the
    // trailing edge is the left one, so x is the margin itself.
    const Row rows[] = {
        {"left to right", 1280, Qt::LeftToRight, 600 - 20 - 40},
        {"small screen", 375, Qt::LeftToRight, 600 - 16 - 40},
        {"right to left", 1280, Qt::RightToLeft, 20},
    };
    for (const Row& row : rows) {
        MainScreen::setWidthForTesting(row.screenWidth);
        // Widgets that set no direction of their own take the application's, so the screen made
        // next follows it.
        QApplication::setLayoutDirection(row.direction);
        screen = new ViewController;
        show(screen, {600, 400});
        int taps = 0;
        const auto opener = addLegalFooterToView(*screen, *screen, [&] { ++taps; }, english(), sites());
        KuldarIconView* kuldar = icon();
        ASSERT_NE(kuldar, nullptr) << row.what;
        EXPECT_EQ(kuldar->geometry(), QRect(row.expectedX, 360, 40, 40)) << row.what;
        const QRect head = kuldar->imageView()->geometry();
        EXPECT_EQ(head.size(), QSize(25, 25)) << row.what;
        // (40 - 25) / 2 = 7.5, cut to 7.
        EXPECT_EQ(head.top(), 7) << row.what << ": centred in the 40-point square";
        // QRect::right() is the last column inside, so 39 is the edge of a 40-point square.
        EXPECT_EQ(row.direction == Qt::LeftToRight ? head.right() : head.left(), row.direction == Qt::LeftToRight ? 39 : 0)
            << row.what << ": on the trailing edge";
        EXPECT_FALSE(kuldar->imageView()->image().isNull()) << row.what;

        const QPoint middle = kuldar->geometry().center();
        test::clickAt(*window, middle);
        test::clickAt(*window, middle);
        // The pause must not reset the count: the next click still completes the three.
        settle();
        EXPECT_EQ(taps, 0) << row.what << ": two clicks are not enough";
        test::clickAt(*window, middle);
        EXPECT_EQ(taps, 0) << row.what << ": the action waits for the next turn";
        settle();
        EXPECT_EQ(taps, 1) << row.what;
        // The action holds a reference to `taps`, so the window goes before that variable does.
        window.reset();
    }
}

TEST_F(LegalFooterTest, ClickingALinkOpensExactlyThatPageOnce) {
    RecordingOpener recording;
    UrlOpener::install(&recording);
    show(screen, {600, 400});
    const auto opener = addLegalFooterToView(*screen, *screen, {}, english(), sites());
    settle();
    LegalFooterLabel* label = footerLabel();
    // Character 70 is the space after "Quev", which is part of the link but lies before the inner
    // "Privacy Policy" at 71. Character 35 is inside "Terms of Use", and 3 is plain text.
    const QPoint quev = label->mapTo(window.get(), pointOf(*label, 70));
    const QPoint terms = label->mapTo(window.get(), pointOf(*label, 35));
    const QPoint plain = label->mapTo(window.get(), pointOf(*label, 3));

    test::clickAt(*window, quev);
    test::clickAt(*window, plain);
    test::clickAt(*window, terms);
    // A second click on the same link has to open it again, so a quick pair may not be merged into
    // one.
    test::clickAt(*window, terms);
    EXPECT_EQ(recording.opened, QList<QUrl>({QUrl("https://edu.kuldar.example/child-policy"), QUrl("https://www.kuldar.example/terms"),
                                             QUrl("https://www.kuldar.example/terms")}))
        << "once per click; a click beside the links opens nothing";
}

TEST(AttributedLabelUrlOpener, OpensOnlyWebLinksAndSaysWhyNot) {
    RecordingOpener recording;
    UrlOpener::install(&recording);
    AttributedLabelUrlOpener opener;
    const test::MessageCapture warnings(QtWarningMsg);
    EXPECT_TRUE(opener.attributedLabelDidSelectLink(QUrl("https://www.kuldar.example/terms")));
    EXPECT_TRUE(opener.attributedLabelDidSelectLink(QUrl("http://www.kuldar.example/privacy")));
    // Other schemes and a bare path are turned down. Each refusal logs one warning, which makes
    // the six counted below.
    for (const char* refused : {"mailto:help@kuldar.example", "file:///etc/passwd", "javascript:alert(1)", "kuldarquev://open", "/terms", ""})
        EXPECT_FALSE(opener.attributedLabelDidSelectLink(QUrl(QString::fromLatin1(refused)))) << refused;
    // No fixture tears this test down, and the opener is a local, so it is taken out here.
    UrlOpener::install(nullptr);
    EXPECT_EQ(recording.opened, QList<QUrl>({QUrl("https://www.kuldar.example/terms"), QUrl("http://www.kuldar.example/privacy")}));
    EXPECT_EQ(warnings.count(QStringLiteral("only web links")), 6);
    EXPECT_EQ(warnings.count(QStringLiteral("passwd")), 0) << "the refused address itself stays out of the log";
}

TEST_F(LegalFooterTest, ScreenshotOnADarkBackground) {
    show(screen, {700, 300});
    const auto opener = addLegalFooterToView(*screen, *screen, [] {}, english(), sites());
    settle();
    const QImage image = test::screenshot(*window, QStringLiteral("legal-footer"));
    const QRect text = footerLabel()->geometry();
    int white = 0;
    // Counts the nearly white pixels in the label's area. The tolerance of 40 takes in glyph edges
    // that blend slightly with the background.
    for (int x = text.left(); x <= text.right(); ++x)
        for (int y = text.top(); y <= text.bottom(); ++y)
            if (test::colorNear(test::pixel(image, {x, y}), Qt::white, 40)) ++white;
    EXPECT_GT(white, 300) << "the sentence is drawn in white";
    // From left to right the 25-point head covers 15 to 39 across and 7 to 31 down in the icon, so
    // (27, 20) is close to its middle.
    EXPECT_TRUE(test::colorNear(test::pixel(image, icon()->geometry().topLeft() + QPoint(27, 20)), Qt::white, 40))
        << "the head's face is white";
}

}  // namespace
}  // namespace kuldar
