// Commits batches into the store named on the command line for ever, printing each batch's number
// once its commit has returned. The crash test kills it with SIGKILL while it writes.
#include "app/platform/store/ObjectStore.h"
#include "tests/app/platform/store/writer/CrashRecords.h"

#include <QCoreApplication>

#include <cstdio>

using namespace kuldar;

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 2) return 2;
    const StoreConfiguration configuration = test::crashConfiguration(QString::fromLocal8Bit(argv[1]));
    auto store = ObjectStore::open(configuration);
    const StoreResults newest = store->objects("Batch").sorted({{"number", false}});
    qint64 number = newest.isEmpty() ? 0 : newest.at(0)->value("number").toLongLong() + 1;
    const QString payload(2000, QLatin1Char('x'));
    for (;; ++number) {
        store->write([&] {
            RecordPtr batch = configuration.classes[0]->make(configuration.classes[0]);
            batch->setValue("number", number);
            for (int i = 0; i < test::itemsPerBatch; ++i) {
                RecordPtr item = configuration.classes[1]->make(configuration.classes[1]);
                item->setValue("batch", number);
                item->setValue("payload", payload);
                batch->appendToList("items", item);
            }
            store->addOrUpdate(batch);
        });
        std::printf("%lld\n", static_cast<long long>(number));
        std::fflush(stdout);
    }
}
