#pragma once

#include "app/content/records/ProgramModel.h"
#include "app/programs/form/ProgramFormLayouts.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "tests/app/shell/screens/ScreensFixture.h"

#include <QWidget>

namespace kuldar::test {

// The form rows' layouts registered, in a light key window of the test's own (tablet idiom, the
// shipped bundle, animations at once, a manual main queue).
class ProgramFormFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        ProgramFormLayouts::registerAll();
        root = new ViewController;
        root->setAutoFillBackground(true);
        root->setPalette(QPalette(QColor(240, 240, 240)));
        show(root, QSize(800, 700));
    }

    // A row made from its layout, shown on the root at `size`.
    template <typename T>
    T* row(const QString& nibName, QSize size) {
        auto* cell = qobject_cast<T*>(ProgramFormLayouts::cellFromNib(nibName));
        EXPECT_NE(cell, nullptr) << nibName.toStdString();
        if (!cell) return nullptr;
        cell->setParent(root);
        cell->setGeometry(QRect(QPoint(10, 10), size));
        cell->show();
        settle();
        return cell;
    }

    static std::shared_ptr<ProgramModel> program(const QString& title = QStringLiteral("Maze Runner")) {
        return ProgramModel::initWithTitle(title, 0, false);
    }

    ViewController* root = nullptr;
};

}  // namespace kuldar::test
