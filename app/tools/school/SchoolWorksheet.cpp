/*
 * Builds a one-page PDF in memory. The page's drawing commands come first, because their length
 * goes into the stream object; then five objects are written in order while their byte offsets are
 * collected for the cross-reference table at the end. An object's place in the list is its number,
 * so references such as "5 0 R" hold only while the order stays.
 */
#include "app/tools/school/SchoolWorksheet.h"

#include <QList>

namespace kuldar::SchoolWorksheet {

namespace {

// Text inside a PDF string: the built-in font knows Latin-1, and "(", ")" and "\" are escaped.
QByteArray pdfText(const QString& text) {
    QByteArray escaped;
    for (const char c : text.toLatin1()) {
        if (c == '(' || c == ')' || c == '\\') escaped += '\\';
        escaped += (static_cast<unsigned char>(c) < 0x20) ? ' ' : c;
    }
    return escaped;
}

QByteArray pageContents(const QString& title, const QStringList& lines) {
    QByteArray contents = "BT /F1 28 Tf 72 760 Td (" + pdfText(title) + ") Tj ET\n";
    // Baselines count up from the page's bottom edge: 712, 688, 664 and so on. The 30th line
    // stands at 16, the last one still on the page.
    int y = 712;
    for (const QString& line : lines) {
        contents += "BT /F1 14 Tf 72 " + QByteArray::number(y) + " Td (" + pdfText(line) + ") Tj ET\n";
        y -= 24;
    }
    return contents;
}

}  // namespace

QByteArray pdf(const QString& title, const QStringList& lines) {
    const QByteArray contents = pageContents(title, lines);
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 4 0 R >> >> /Contents 5 0 R >>",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
        "<< /Length " + QByteArray::number(contents.size()) + " >>\nstream\n" + contents + "endstream",
    };
    QByteArray document = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < objects.size(); ++i) {
        offsets.append(document.size());
        document += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const qsizetype xref = document.size();
    document += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry must be exactly 20 bytes, hence the padding and the space before the line end.
    // The first object follows the 9-byte header, so its entry starts with 0000000009.
    for (const qsizetype offset : offsets) document += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    document += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return document;
}

}  // namespace kuldar::SchoolWorksheet
