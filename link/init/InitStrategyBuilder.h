#pragma once

#include "link/init/InitEngine.h"
#include "link/init/InitStep.h"
#include "link/init/InitStrategyRow.h"
#include "link/toy/BtLeConnection.h"
#include "link/toy/Connection.h"

#include <memory>

namespace kuldar {

// Turns a strategy's table into the engine's steps and labels, in table order. Characteristic
// rows take their hashes from the connection's radio descriptor (characteristicForRole) now,
// while the strategy is being built. Rows that need a Bluetooth LE connection throw
// std::logic_error on a classic one: a table that does not fit its link is a programming error.
class InitStrategyBuilder {
public:
    InitStrategyBuilder(InitEngine& engine, std::shared_ptr<Connection> connection);

    void add(const InitStrategyTable& table);

private:
    struct StepMaker;

    void add(const InitStrategyRow::Row& row);

    InitEngine& engine_;
    std::shared_ptr<Connection> connection_;
    std::shared_ptr<BtLeConnection> bleConnection_;  // null for a classic connection
};

}  // namespace kuldar
