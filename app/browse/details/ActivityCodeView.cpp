/*
 * Builds the framed box for an activity's code and finishes its look. The registered builder makes
 * the box with its title and code field and hands the three to the owning view through
 * setOutlets(). loadXib() then words the title and draws the frame, so the outlets must be set by
 * the time the base class's step returns.
 */
#include "app/browse/details/ActivityCodeView.h"

#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/NamedColorRole.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>
#include <QLabel>
#include <QFontMetrics>
#include <QTextDocument>
#include <QTextEdit>

namespace kuldar {

namespace {

// The code is one line the user can select but not change.
QTextEdit* codeView(QWidget* parent) {
    auto* code = new QTextEdit(parent);
    code->setReadOnly(true);
    code->setFrameShape(QFrame::NoFrame);
    code->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    code->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    code->setLineWrapMode(QTextEdit::NoWrap);
    code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    code->setFont(TrovFont::boldTrovFontOfSize(15));
    // The default margin around the document would not fit into the one-line height set below.
    code->document()->setDocumentMargin(0);
    // One line of the font plus 2 pixels, so the font has to be set before this.
    code->setFixedHeight(QFontMetrics(code->font()).height() + 2);
    QPalette colours = code->palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    code->setPalette(colours);
    return code;
}

QList<QObject*> activityCodeView(QObject* owner) {
    auto* box = new QWidget;
    auto* title = new QLabel(box);
    title->setFont(TrovFont::regularTrovFontOfSize(15));
    QTextEdit* code = codeView(box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(12, 6, 12, 6);
    row->setSpacing(6);
    row->addWidget(title);
    row->addWidget(code, 1);
    // Dark on the light details, light on the dark ones.
    NamedColorRole::follow(title, QPalette::WindowText, QStringLiteral("popupTitleColor"));
    NamedColorRole::follow(code, QPalette::Text, QStringLiteral("popupTitleColor"));
    // For an owner of another class the box is still built, but nothing is connected to it.
    if (auto* view = qobject_cast<ActivityCodeView*>(owner)) view->setOutlets(box, title, code);
    // The title and the code are children of the box, so returning the box covers them.
    return {box};
}

}  // namespace

void ActivityCodeView::registerNib() { Nib::registerNib(QStringLiteral("ActivityCodeView"), activityCodeView); }

void ActivityCodeView::setOutlets(QWidget* box, QLabel* title, QTextEdit* code) {
    boxView_ = box;
    titleLabel_ = title;
    codeTextView_ = code;
}

void ActivityCodeView::loadXib() {
    BaseXibView::loadXib();
    // The outlets are guarded pointers that turn null when their widget is deleted. Without them
    // the title and frame are left out.
    if (!boxView_ || !titleLabel_) return;
    ViewQuadrilateral::makeRounded(boxView_, cornerRadius);
    titleLabel_->setText(Macros::trovString(QStringLiteral("Activity Code"), QStringLiteral("Activity code label")) + QStringLiteral(":"));
    ViewQuadrilateral::makeBordered(boxView_, borderWidth, TrovColor::quevGray());
}

}  // namespace kuldar
