/*
 * Builds engine steps from table rows by visiting a variant. The constructor keeps the connection
 * twice, once as given and once as a Bluetooth LE link, which may be null. add walks the table,
 * gives labels straight to the engine and sends the other rows through StepMaker, whose overloads
 * pick the step class. Rows for characteristics go through link, so a missing Bluetooth LE link
 * shows up while the strategy is being built and not when the step runs.
 */
#include "link/init/InitStrategyBuilder.h"

#include "link/init/EnumStep.h"
#include "link/init/InitStepClassicWriteCommand.h"
#include "link/init/InitStepJumpToMainApp.h"
#include "link/init/InitStepJumpToMainAppV1.h"
#include "link/init/InitStepSetOutOfBoxStateByApiCommand.h"
#include "link/init/InitStepValidateMainAppByApiCommand.h"
#include "link/init/InitStepValidatePendingUpdateFlagsByApiCommand.h"
#include "link/init/MessageStep.h"
#include "link/init/ReadCharacteristicStep.h"
#include "link/init/SubscribeCharacteristicStep.h"
#include "link/init/WaitForCharacteristicStep.h"
#include "link/init/WriteCharacteristicStep.h"
#include "link/init/WriteCommandInitializationStep.h"
#include "link/protocol/Packet.h"

#include <stdexcept>
#include <utility>

namespace kuldar {

namespace Row = InitStrategyRow;

// One overload per row kind; labels are not steps and never reach it.
struct InitStrategyBuilder::StepMaker {
    // References to the builder's own pointers: a StepMaker is made for one row and used up within
    // that visit, so it must not be kept beyond the builder.
    const std::shared_ptr<Connection>& connection;
    const std::shared_ptr<BtLeConnection>& ble;

    std::unique_ptr<InitStep> operator()(const Row::Message& row) const
    {
        return std::make_unique<MessageStep>(row.text);
    }
    std::unique_ptr<InitStep> operator()(const Row::Heartbeat& row) const
    {
        return std::make_unique<EnumStep>(row.kind, link());
    }
    std::unique_ptr<InitStep> operator()(const Row::WaitFor& row) const
    {
        return std::make_unique<WaitForCharacteristicStep>(link(), hash(row.role));
    }
    std::unique_ptr<InitStep> operator()(const Row::Write& row) const
    {
        // A view and not a copy: a literal is seen in place inside the row, so a table with
        // literal bytes must outlive whatever uses this pointer. A temporary table would not do.
        const std::span<const uint8_t> bytes = std::visit(Bytes{}, row.bytes);
        return std::make_unique<WriteCharacteristicStep>(link(), hash(row.role), bytes.data(), bytes.size(),
                                                         row.options);
    }
    std::unique_ptr<InitStep> operator()(const Row::Subscribe& row) const
    {
        return std::make_unique<SubscribeCharacteristicStep>(link(), hash(row.role));
    }
    std::unique_ptr<InitStep> operator()(const Row::Read& row) const
    {
        return std::make_unique<ReadCharacteristicStep>(link(), hash(row.role));
    }
    std::unique_ptr<InitStep> operator()(const Row::JumpToMainApp& row) const
    {
        return std::make_unique<InitStepJumpToMainApp>(link(), hash(row.readRole), hash(row.writeRole));
    }
    std::unique_ptr<InitStep> operator()(const Row::JumpToMainAppV1& row) const
    {
        return std::make_unique<InitStepJumpToMainAppV1>(link(), hash(row.writeRole), hash(row.notificationRole));
    }
    std::unique_ptr<InitStep> operator()(const Row::Command& row) const
    {
        const Packet command(row.deviceId, row.commandId, 0, row.apiVersion);
        // Both command steps take the general connection and do not call link, so command rows
        // also work in a table for a classic link.
        if (row.classic) return std::make_unique<InitStepClassicWriteCommand>(connection, command);
        return std::make_unique<WriteCommandInitializationStep>(connection, command);
    }
    std::unique_ptr<InitStep> operator()(const Row::ValidateMainApp& row) const
    {
        return std::make_unique<InitStepValidateMainAppByApiCommand>(connection, row.targetId,
                                                                     row.jumpIfNotInMainApp, row.useSystemInfoJump);
    }
    std::unique_ptr<InitStep> operator()(const Row::ValidatePendingUpdates&) const
    {
        return std::make_unique<InitStepValidatePendingUpdateFlagsByApiCommand>(connection);
    }
    std::unique_ptr<InitStep> operator()(const Row::SetOutOfBoxState&) const
    {
        return std::make_unique<InitStepSetOutOfBoxStateByApiCommand>(connection);
    }
    std::unique_ptr<InitStep> operator()(const Row::Label&) const
    {
        // add filters labels out first; the overload is still needed because std::visit must
        // accept each alternative of the row.
        throw std::logic_error("a label is not a step");
    }

    // The literal bytes live in the strategy's constant table; the codes in the configuration's
    // kept store. Both outlast every step.
    struct Bytes {
        std::span<const uint8_t> operator()(LinkConfiguration::UnlockCode code) const
        {
            return LinkConfiguration::keptUnlockCode(code);
        }
        std::span<const uint8_t> operator()(const std::vector<uint8_t>& literal) const { return literal; }
    };

    const std::shared_ptr<BtLeConnection>& link() const
    {
        if (!ble) throw std::logic_error("a characteristic step needs a Bluetooth LE connection");
        return ble;
    }
    // The hash depends on the connected robot's descriptor, which is why rows name roles. Without
    // a Bluetooth LE link, link throws before the lookup.
    uint32_t hash(CharacteristicRole role) const { return link()->radioDescriptor()->characteristicForRole(role); }
};

// bleConnection_ is cast from the member connection_, as the parameter has been moved from by
// then; connection_ must therefore stay declared ahead of bleConnection_.
InitStrategyBuilder::InitStrategyBuilder(InitEngine& engine, std::shared_ptr<Connection> connection)
    : engine_(engine),
      connection_(std::move(connection)),
      bleConnection_(std::dynamic_pointer_cast<BtLeConnection>(connection_))
{
}

void InitStrategyBuilder::add(const InitStrategyTable& table)
{
    // A row that throws ends the loop, with the steps of earlier rows already in the engine.
    for (const auto& row : table) add(row);
}

void InitStrategyBuilder::add(const InitStrategyRow::Row& row)
{
    if (const auto* label = std::get_if<Row::Label>(&row)) {
        engine_.addLabel(label->name.c_str());
        return;
    }
    engine_.addStep(std::visit(StepMaker{connection_, bleConnection_}, row));
}

}  // namespace kuldar
