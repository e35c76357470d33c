#pragma once

#include "app/content/records/ProgramModel.h"
#include "app/programs/form/ProgramFormLayouts.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/ui/kit/cells/CollectionViewCell.h"
#include "tests/app/ui/screens/ScreensFixture.h"

#include <QApplication>
#include <QSet>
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
        // Focus moves (and tells the rows) only in the active window.
        QApplication::setActiveWindow(window.get());
        settle();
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

    // Robot types of the table, one per identifier (some rows share the classic ball's).
    static QList<int> typesOfDistinctIdentifiers() {
        QList<int> types;
        QSet<qint64> seen;
        for (int type : RobotTypeDictionary::allValidTypes()) {
            const std::optional<int> identifier = RobotTypeDictionary::robotTypeDictionaryForType(type)->identifier();
            if (identifier && !seen.contains(*identifier)) {
                seen.insert(*identifier);
                types.append(type);
            }
        }
        return types;
    }

    ViewController* root = nullptr;
};

}  // namespace kuldar::test
