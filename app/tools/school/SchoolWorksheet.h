#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace kuldar {

// The printable worksheets the seeded lessons link to from their steps: a one-page PDF made on
// request, so the school ships no binary files and every listed worksheet opens.
namespace SchoolWorksheet {

// A one-page A4 PDF with the title in large type above the lines.
QByteArray pdf(const QString& title, const QStringList& lines);

}  // namespace SchoolWorksheet

}  // namespace kuldar
