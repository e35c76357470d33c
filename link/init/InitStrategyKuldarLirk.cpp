/*
 * Checks the robot over the command characteristic and puts the shared opening and closing rows
 * around these checks. The constructor hands the finished table to the builder, which fills the
 * engine before start can be called.
 */
#include "link/init/InitStrategyKuldarLirk.h"

#include "link/init/InitStrategyBuilder.h"
#include "link/init/InitStrategyCommonRows.h"

#include <utility>

namespace kuldar {

namespace Row = InitStrategyRow;
using Role = CharacteristicRole;

namespace {
constexpr uint8_t kNordic = 0x11;
}  // namespace

InitStrategyKuldarLirk::InitStrategyKuldarLirk(std::shared_ptr<BtLeConnection> connection, InitStrategyDelegate* delegate)
    : InitStrategy(delegate)
{
    InitStrategyBuilder(engine(), std::move(connection)).add(table());
}

InitStrategyKuldarLirk::~InitStrategyKuldarLirk() = default;

const InitStrategyTable& InitStrategyKuldarLirk::table()
{
    // The lambda runs once, on first use; later calls return the same rows.
    static const InitStrategyTable rows = [] {
        InitStrategyTable table = InitStrategyCommonRows::opening();
        // The main application is validated before pending updates are asked for. The two true
        // values set jumpIfNotInMainApp and useSystemInfoJump for that validation.
        InitStrategyCommonRows::append(table, {
            Row::Message{"waiting for the command characteristic"},
            Row::WaitFor{Role::ApiCommand},
            Row::Message{"subscribing to the command characteristic"},
            Row::Subscribe{Role::ApiCommand},
            Row::Message{"checking if in and validating NORDIC main app"},
            Row::ValidateMainApp{kNordic, true, true},
            Row::Message{"checking pending updates"},
            Row::ValidatePendingUpdates{},
        });
        InitStrategyCommonRows::append(table, InitStrategyCommonRows::closing());
        return table;
    }();
    return rows;
}

}  // namespace kuldar
