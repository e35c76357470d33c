/*
 * Checks two ways of styling rich text: replacing the fonts of a parsed HTML document, and marking
 * ranges of a label as links. Both work on a QTextDocument, and the tests read the result back
 * through a cursor's character format. Positions are character offsets into the plain text.
 */
#include "app/platform/AttributedLabel.h"
#include "app/platform/HtmlFontOverrides.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

QFont fontAt(QTextDocument& document, int position) {
    QTextCursor cursor(&document);
    // A cursor reports the format of the character before it, so the character at offset 0 is read
    // from position 1.
    cursor.setPosition(position + 1);
    return cursor.charFormat().font();
}

// Runs of an overridden family take the face of their weight and slant; other families and
// sizes stay.
TEST(HtmlFontOverrides, RunsOfTheFamilyTakeTheFaceOfTheirWeight) {
    // The overrides are shared by the whole process, so they are cleared before use and again at
    // the end.
    HtmlFontOverrides::clear();
    HtmlFontOverrides::setOverrideFont("Roboto", true, false, QFont("Roboto", 12, QFont::Bold));
    HtmlFontOverrides::setOverrideFont("Roboto", false, false, QFont("Roboto", 12, QFont::Light));
    QTextDocument document;
    // The plain text is "plainboldtitle": "plain" starts at 0, "bold" at 5 and "title" at 9, the
    // offsets used below. The second span writes the family in lower case and must still match.
    document.setHtml(R"(<span style="font-family: Roboto; font-size: 20pt">plain</span>)"
                     R"(<span style="font-family: roboto; font-weight: 700">bold</span>)"
                     R"(<span style="font-family: Montserrat">title</span>)");
    HtmlFontOverrides::apply(document);
    EXPECT_EQ(fontAt(document, 0).weight(), QFont::Light);
    // The override font is 12 points, yet the run keeps its own 20.
    EXPECT_EQ(fontAt(document, 0).pointSize(), 20);
    EXPECT_EQ(fontAt(document, 5).weight(), QFont::Bold);
    EXPECT_EQ(fontAt(document, 9).family(), "Montserrat");
    EXPECT_EQ(fontAt(document, 9).weight(), QFont::Normal);
    // No face was set for bold and slanted together, and the bold upright one is not offered
    // instead.
    EXPECT_FALSE(HtmlFontOverrides::overrideFont("Roboto", true, true));
    HtmlFontOverrides::clear();
}

TEST(AttributedLabel, LinksStayInsideTheTextAndTakeTheLinkStyle) {
    AttributedLabel label;
    // The text has 23 characters, with the line break at 14. "terms" is at 9 to 13 and "more" at
    // 19 to 22, so a link of length 100 from 19 is cut to 23 - 19 = 4.
    QTextCursor(label.document()).insertText("Read the terms\nand more");
    label.setLinkStyle({Qt::red, true});
    label.addLink(QUrl("https://example.org/terms"), 9, 5);
    label.addLink(QUrl("https://example.org/more"), 19, 100);  // cut at the end of the text
    label.addLink(QUrl("https://example.org/none"), 50, 3);    // past the end: no link
    ASSERT_EQ(label.links().size(), 2);
    EXPECT_EQ(label.links()[1].length, 4);
    QTextCursor cursor(label.document());
    // Position 10 reads the character at 9, the first of the link; position 3 below reads one well
    // before it.
    cursor.setPosition(10);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::red));
    EXPECT_TRUE(cursor.charFormat().fontUnderline());
    cursor.setPosition(3);
    EXPECT_FALSE(cursor.charFormat().fontUnderline());
    EXPECT_EQ(label.text(), "Read the terms\nand more");
    EXPECT_GT(label.heightForWidth(40), label.heightForWidth(400));
    label.clear();
    EXPECT_TRUE(label.links().isEmpty());
    EXPECT_EQ(label.text(), "");
}

}  // namespace
