#include "app/classes/signin/StudentCell.h"

#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/views/NamedColorRole.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kuldar {

// The row's text sits in its content view, inset as a list row's text is.
StudentCell::StudentCell(QWidget* parent) : TableViewCell(parent), label_(new QLabel(contentView())) {
    auto* layout = new QHBoxLayout(contentView());
    layout->setContentsMargins(textInset, 0, textInset, 0);
    label_->setFont(TrovFont::regularTrovFontOfSize(17));
    // The list follows the window's style; its names must too, or they are black on dark grey.
    NamedColorRole::follow(label_, QPalette::WindowText, QStringLiteral("popupTitleColor"));
    layout->addWidget(label_);
}

}  // namespace kuldar
