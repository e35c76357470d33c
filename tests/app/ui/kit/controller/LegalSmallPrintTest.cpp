/*
 * Checks the small print of the sign-in screens: a fixed data notice, a blank line, then a
 * sentence chosen by two flags. One call fills a given label with the text, its formats and its
 * links, and the tests read these back from the label and its document. Clicks are mouse events
 * sent straight to the label, which follows a link from press to release and reports it through
 * linkTapped.
 */
#include "app/platform/AttributedLabel.h"
#include "app/foundation/config/WebSites.h"
#include "app/ui/kit/controller/LegalSmallPrint.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "tests/support/Screenshot.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

const QString notice = QStringLiteral(
    "Kuldar Quev stores and processes data in the United States. If you create an account, you consent to this storage "
    "and processing of data. If you do not consent, you can use much of the app's functionality without creating an "
    "account by choosing \"Quick Start\" from the sign in screens.");

WebSites sites() { return WebSites{"www.kuldar.example", "edu.kuldar.example", "support.kuldar.example", {}}; }

QTextCharFormat formatAt(const AttributedLabel& label, int position) {
    QTextCursor cursor(label.document());
    cursor.setPosition(position + 1);  // the format of the character before the cursor
    return cursor.charFormat();
}

// The middle of the character at `position`, in the label's coordinates.
QPoint pointOf(const AttributedLabel& label, int position) {
    // The label has to be laid out before this is called; otherwise there is no valid line to
    // measure.
    const QTextBlock block = label.document()->findBlock(position);
    const QTextLayout* layout = block.layout();
    // The layout counts from the start of its block, so the two positions differ after the first
    // block.
    const int inBlock = position - block.position();
    const QTextLine line = layout->lineForTextPosition(inBlock);
    const QPointF origin = layout->position();
    const double x = (line.cursorToX(inBlock) + line.cursorToX(inBlock + 1)) / 2;
    return (origin + QPointF(x, line.y() + line.height() / 2)).toPoint();
}

// sendEvent() delivers at once and does not take the event over, so the event can live on the
// stack and its effect can be checked on the next line.
void mouse(AttributedLabel& label, QEvent::Type type, QPoint at) {
    // The button that changed is the left one in both cases, but the set of buttons still held is
    // empty on release, as Qt reports it for a real mouse.
    QMouseEvent event(type, at, label.mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&label, &event);
}

TEST(LegalSmallPrint, EachScreenHasItsSentenceAfterTheDataNotice) {
    struct Row {
        bool firstScreen;
        bool educator;
        QString sentence;
    };
    // The first-screen flag outweighs the educator flag: {true, true} gets the short sentence, and
    // the long one comes with {false, true}. That one has no-break spaces (U+00A0) around "Terms
    // of Use", so plain spaces there would fail the comparison.
    const Row rows[] = {
        {true, true, "By continuing, you agree to our Terms of Use, Privacy Policy, and Quev Privacy Policy."},
        {false, false, "By submitting, you agree to our Terms of Use, Privacy Policy, and Quev Privacy Policy."},
        {false, true,
         QString::fromUtf8("By submitting, you confirm that you are authorized by your school and have any other applicable "
                           "required consent to create accounts on behalf of your students. You also confirm that you agree "
                           "to our\u00A0Terms of Use\u00A0and acknowledge the Privacy Policy and Quev Privacy Policy.")},
    };
    for (const Row& row : rows) {
        AttributedLabel label;
        LegalSmallPrint::configureSmallPrintLabelForFirstScreen(label, row.firstScreen, row.educator, sites());
        EXPECT_EQ(label.text(), notice + "\n\n" + row.sentence);
        // The link texts are found in the long sentence too, although it words and joins them
        // differently.
        ASSERT_EQ(label.links().size(), 3);
    }
}

// Each link text is bold, in the title face, and opens its page on the product's web site; the
// rest is regular white text.
TEST(LegalSmallPrint, LinkTextsAreBoldAndOpenTheLegalPages) {
    AttributedLabel label;
    LegalSmallPrint::configureSmallPrintLabelForFirstScreen(label, true, false, sites());
    const QString text = label.text();
    // In the order of the label's links, not that of the sentence. All three pages are on the
    // first host here, whereas the footer takes the child policy from the education host.
    const std::pair<QString, QString> expected[] = {{"Quev Privacy Policy", "https://www.kuldar.example/child-policy"},
                                                    {"Terms of Use", "https://www.kuldar.example/terms"},
                                                    {"Privacy Policy", "https://www.kuldar.example/privacy"}};
    for (int index = 0; index < 3; ++index) {
        const auto& [linkText, page] = expected[index];
        const AttributedLabel::Link& link = label.links()[index];
        EXPECT_EQ(link.url, QUrl(page));
        // indexOf() gives the first occurrence. For "Privacy Policy" that is the text standing
        // alone, since the Quev text that also contains it comes later in this sentence.
        EXPECT_EQ(link.start, text.indexOf(linkText));
        EXPECT_EQ(link.length, linkText.size());
        const QTextCharFormat format = formatAt(label, link.start);
        EXPECT_EQ(format.font().family(), TrovFont::boldTitleTrovFontOfSize(13).family());
        EXPECT_EQ(format.font().weight(), TrovFont::boldTitleTrovFontOfSize(13).weight());
        EXPECT_EQ(format.foreground().color(), QColor(Qt::white));
        EXPECT_FALSE(format.fontUnderline());
    }
    const QTextCharFormat body = formatAt(label, 0);
    EXPECT_EQ(body.font().family(), TrovFont::regularTrovFontOfSize(13).family());
    EXPECT_EQ(body.font().weight(), TrovFont::regularTrovFontOfSize(13).weight());
    EXPECT_EQ(body.font().pointSizeF(), 13);
    EXPECT_EQ(body.foreground().color(), QColor(Qt::white));
}

TEST(LegalSmallPrint, APressedLinkTurnsGreyAndItsReleaseOpensItOnce) {
    QWidget background;
    background.setStyleSheet("background: #1D3557;");
    background.resize(420, 260);
    // A child of `background`, which deletes it when the test ends.
    auto* label = new AttributedLabel(&background);
    label->setGeometry(10, 10, 400, 240);
    LegalSmallPrint::configureSmallPrintLabelForFirstScreen(*label, true, false, sites());
    // Drawing the label also lays its text out, which pointOf() relies on below.
    kuldar::test::screenshot(background, "legal-small-print");
    QList<QUrl> opened;
    QObject::connect(label, &AttributedLabel::linkTapped, [&](const QUrl& url) { opened.append(url); });

    // Index 1 is the terms link, after the Quev one. It is a copy, so it stays valid while the
    // label changes its formats.
    const AttributedLabel::Link terms = label->links()[1];
    const QPoint onTerms = pointOf(*label, terms.start + 2);
    ASSERT_TRUE(label->linkAt(onTerms));
    ASSERT_EQ(label->linkAt(onTerms)->url, terms.url);
    mouse(*label, QEvent::MouseButtonPress, onTerms);
    ASSERT_TRUE(label->activeLink());
    EXPECT_EQ(formatAt(*label, terms.start).foreground().color(), TrovColor::quevGray().toQColor());
    // The grey belongs to the pressed link alone; its neighbour keeps its colour.
    EXPECT_EQ(formatAt(*label, label->links()[2].start).foreground().color(), QColor(Qt::white));
    mouse(*label, QEvent::MouseButtonRelease, onTerms);
    EXPECT_EQ(opened, QList<QUrl>{terms.url});
    EXPECT_EQ(formatAt(*label, terms.start).foreground().color(), QColor(Qt::white));

    // Pressed on one link and let go elsewhere: nothing opens.
    mouse(*label, QEvent::MouseButtonPress, onTerms);
    // Character 3 is in the data notice, well away from the links. The count stays at the one page
    // opened above, and the press is forgotten.
    mouse(*label, QEvent::MouseButtonRelease, pointOf(*label, 3));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_FALSE(label->activeLink());
}

TEST(LegalSmallPrint, WithoutTheProductSiteTheTextsCarryNoLinks) {
    AttributedLabel label;
    // No hosts at all, so no page address can be built. The bold face depends on the text alone
    // and stays.
    LegalSmallPrint::configureSmallPrintLabelForFirstScreen(label, true, false, WebSites{});
    EXPECT_TRUE(label.links().isEmpty());
    EXPECT_EQ(formatAt(label, label.text().indexOf("Terms of Use")).font().weight(),
              TrovFont::boldTitleTrovFontOfSize(13).weight());
}

}  // namespace
