/*
 * Supplies the row groups that strategies place around their own: opening switches the heartbeat
 * on, closing switches it off. Both return fresh rows by value, so a caller can extend them.
 */
#include "link/init/InitStrategyCommonRows.h"

#include "link/init/EnumStep.h"

namespace kuldar {

namespace Row = InitStrategyRow;

namespace {
constexpr uint8_t kPowerDevice = 0x13;
constexpr uint8_t kWakeCommand = 0x0D;
constexpr uint32_t kWakeApiVersion = 2;
}  // namespace

InitStrategyTable InitStrategyCommonRows::opening()
{
    return {
        Row::Message{"reset the heartbeat listeners"},
        Row::Heartbeat{EnumStep::kClearHeartbeatListeners},
        Row::Heartbeat{EnumStep::kHeartbeatOn},
        Row::Message{"started the heartbeat"},
    };
}

InitStrategyTable InitStrategyCommonRows::closing()
{
    // The label stands ahead of the clean-up, so a run that goes on at "finish" still stops the
    // heartbeat and clears the listeners.
    return {
        Row::Label{kFinishLabel},
        Row::Message{"stopping the heartbeat"},
        Row::Heartbeat{EnumStep::kHeartbeatOff},
        Row::Message{"resetting the heart beat listeners"},
        Row::Heartbeat{EnumStep::kClearHeartbeatListeners},
        Row::Message{"finished connecting"},
    };
}

InitStrategyRow::Row InitStrategyCommonRows::wakeCommand()
{
    return Row::Command{kPowerDevice, kWakeCommand, kWakeApiVersion, false};
}

void InitStrategyCommonRows::append(InitStrategyTable& table, const InitStrategyTable& rows)
{
    // The two tables must be different objects: insert does not allow a range taken from the
    // container it inserts into.
    table.insert(table.end(), rows.begin(), rows.end());
}

}  // namespace kuldar
