#include "tests/app/shell/navigation/FakeSection.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kuldar::test {

FakeSection::FakeSection(const QString& screenName, QWidget* parent) : AppViewController(parent), screenName_(screenName) {
    setObjectName(screenName);
    setTitle(screenName);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(screenName, this), 0, Qt::AlignCenter);
}

}  // namespace kuldar::test
