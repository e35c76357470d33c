#include "app/classes/signin/StudentCell.h"

#include "app/ui/kit/base/TrovFont.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kuldar {

StudentCell::StudentCell(QWidget* parent) : TableViewCell(parent), label_(new QLabel(this)) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 0);
    label_->setFont(TrovFont::regularTrovFontOfSize(17));
    layout->addWidget(label_);
}

}  // namespace kuldar
