#pragma once

#include "tests/app/drive/charts/ChartTestSupport.h"
#include "tests/support/Screenshot.h"

#include "app/drive/screens/SensorDataScenes.h"
#include "app/platform/Animator.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Window.h"
#include "app/ui/screens/NavigationController.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace kuldar::test {

// The recorded sensor screens over a store of their own (ChartTest), in a window of their own
// with animations finished at once and their scenes registered.
class SensorDataScreenTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        Animator::setMode(Animator::Mode::Immediate);
        SensorDataScenes::registerScenes(SceneRegistry::shared());
    }
    void TearDown() override {
        if (window_) window_->setRootViewController(nullptr);
        window_.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Animator::setMode(Animator::Mode::Real);
        ChartTest::TearDown();
    }

    // Shows `screen` as the root of a stack in a key window of `size`, then lets it build.
    void showInWindow(ViewController* screen, QSize size = {900, 700}) {
        window_ = std::make_unique<Window>();
        window_->resize(size);
        window_->setRootViewController(new NavigationController(screen));
        window_->makeKeyAndVisible();
        settle();
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            queue.runUntilIdle();
        }
    }

    // Runs the SQL on the store's file through a connection of the test's own.
    void exec(const QString& statement) const {
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            database.setDatabaseName(SensorStore::filePath());
            ASSERT_TRUE(database.open());
            QSqlQuery query(database);
            ASSERT_TRUE(query.exec(statement));
        }
        QSqlDatabase::removeDatabase(name);
    }

    std::unique_ptr<Window> window_;
};

}  // namespace kuldar::test
