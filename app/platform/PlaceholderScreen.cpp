/*
 * Builds a centred heading and message on an opaque page.
 */
#include "app/platform/PlaceholderScreen.h"

#include "app/platform/StringTable.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar {

PlaceholderScreen::PlaceholderScreen(const QString& heading, const QString& message, QWidget* parent)
    : ViewController(parent), heading_(new QLabel(heading, this)), message_(new QLabel(message, this)) {
    setTitle(heading);
    // A plain child widget paints no background of its own, so without this whatever lies beneath
    // would show through.
    setAutoFillBackground(true);
    QFont font = heading_->font();
    font.setPointSizeF(font.pointSizeF() * 2);
    font.setBold(true);
    heading_->setFont(font);
    heading_->setAlignment(Qt::AlignCenter);
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    // This stretch and the one after the labels share the spare height equally, which keeps the
    // pair vertically centred.
    layout->addStretch();
    layout->addWidget(heading_);
    layout->addWidget(message_);
    layout->addStretch();
}

QString PlaceholderScreen::notBuiltMessage() { return localized(QStringLiteral("This screen is not available yet.")); }

}  // namespace kuldar
