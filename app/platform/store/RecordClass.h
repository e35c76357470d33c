#pragma once

#include "app/platform/store/RecordSchema.h"

#include <functional>
#include <memory>

namespace kuldar {

class StoreRecord;
struct RecordClass;
using RecordClassPtr = std::shared_ptr<const RecordClass>;

// A record class the object store can hold: its schema, and how a record object of it is made
// (the class's own C++ type when it has one, so that a query answers those). A class declares
// itself once and hands out the same RecordClassPtr:
//
//   class ProgramModel : public StoreRecord {
//   public:
//       static const RecordClassPtr& storedClass();   // RecordClass::declare<ProgramModel>({...})
//       explicit ProgramModel(RecordClassPtr recordClass = storedClass()) : StoreRecord(std::move(recordClass)) {}
//   };
struct RecordClass {
    using Factory = std::function<std::shared_ptr<StoreRecord>(const RecordClassPtr&)>;

    RecordSchema schema;
    Factory make;

    // A class whose records are plain StoreRecords.
    static RecordClassPtr declare(RecordSchema schema);
    // A class whose records are Ts, made with T(RecordClassPtr).
    template <class T>
    static RecordClassPtr declare(RecordSchema schema) {
        return declare(std::move(schema), [](const RecordClassPtr& recordClass) -> std::shared_ptr<StoreRecord> {
            return std::make_shared<T>(recordClass);
        });
    }
    static RecordClassPtr declare(RecordSchema schema, Factory make);
};

}  // namespace kuldar
