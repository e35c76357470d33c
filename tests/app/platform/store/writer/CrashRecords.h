#pragma once

#include "app/platform/store/StoreConfiguration.h"
#include "app/platform/store/StoreRecord.h"

namespace kuldar::test {

// What the crash writer commits: each transaction one batch and its three items.
inline StoreConfiguration crashConfiguration(const QString& path) {
    using Kind = RecordPropertyKind;
    static const RecordClassPtr batch = RecordClass::declare(
        {"Batch", {{"number", Kind::Value, true, {}, QMetaType::LongLong}, {"items", Kind::List, false, "Item"}}});
    static const RecordClassPtr item = RecordClass::declare(
        {"Item", {{"batch", Kind::Value, false, {}, QMetaType::LongLong}, {"payload", Kind::Value, false, {}, QMetaType::QString}}});
    return {path, 1, {batch, item}, {}};
}

inline constexpr int itemsPerBatch = 3;

}  // namespace kuldar::test
