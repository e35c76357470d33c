#pragma once

#include "app/platform/Animator.h"
#include "app/platform/ViewController.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace kuldar::test {

// A screen that writes each hook it receives into a shared log as "<name> <hook>".
class RecordingScreen : public ViewController {
public:
    RecordingScreen(QString name, QStringList* log) : name_(std::move(name)), log_(log) { setTitle(name_); }

    QList<TraitCollection> traitChanges;

protected:
    void viewDidLoad() override { log_->append(name_ + " load"); }
    void viewWillAppear(bool) override { log_->append(name_ + " willAppear"); }
    void viewDidAppear(bool) override { log_->append(name_ + " didAppear"); }
    void viewWillDisappear(bool) override { log_->append(name_ + " willDisappear"); }
    void viewDidDisappear(bool) override { log_->append(name_ + " didDisappear"); }
    void traitCollectionDidChange(const TraitCollection& previous) override {
        traitChanges.append(previous);
        log_->append(name_ + " traits");
    }

private:
    QString name_;
    QStringList* log_;
};

// Screens tests run with animations finishing at once unless a test holds them.
class ScreenTest : public testing::Test {
protected:
    void SetUp() override {
        Animator::setMode(Animator::Mode::Immediate);
        Animator::clearRequests();
    }
    void TearDown() override { Animator::setMode(Animator::Mode::Immediate); }

    QStringList takeLog() { return std::exchange(log, {}); }

    QStringList log;
};

}  // namespace kuldar::test
