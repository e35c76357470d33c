#include "app/program/runtime/SerialQueue.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <atomic>

namespace kuldar {

namespace {

std::atomic<int> running{0};

}  // namespace

int SerialQueue::runningCount()
{
    return running.load();
}

SerialQueue::SerialQueue(const QString& label)
    : label_(label), thread_(new QThread), receiver_(new QObject)
{
    thread_->setObjectName(label);
    receiver_->moveToThread(thread_);
    // The receiver goes with the thread's last events; the thread object itself on the thread
    // that owns it (the main thread), once it has ended.
    QObject::connect(thread_, &QThread::finished, receiver_, &QObject::deleteLater);
    QObject::connect(thread_, &QThread::finished, thread_, &QObject::deleteLater);
    QObject::connect(thread_, &QThread::finished, thread_, [] { --running; }, Qt::DirectConnection);
    ++running;
    if (QCoreApplication* application = QCoreApplication::instance()) thread_->moveToThread(application->thread());
    thread_->start();
}

SerialQueue::~SerialQueue()
{
    // Queued behind every task already posted, so that they all run first.
    post([] { QThread::currentThread()->quit(); });
}

void SerialQueue::post(std::function<void()> task)
{
    QMetaObject::invokeMethod(receiver_, std::move(task), Qt::QueuedConnection);
}

bool SerialQueue::isCurrent() const
{
    return QThread::currentThread() == thread_;
}

}  // namespace kuldar
