/*
 * Builds the simulator's fixed table of robot models and looks models up by toy type. The table is
 * made on the first call and is constant from then on, so callers can hold the references they get
 * for the rest of the program. Lookup works by position and not by search, which ties the order of
 * the rows to the toy type numbers.
 */
#include "link/platform/sim/SimModel.h"

namespace kuldar {

namespace {

// The defaults describe a robot without DFU control that has just the primary processor, so a row
// spells out only its differences.
SimModel model(int32_t type, const char* prefix, uint32_t apiVersion, SimRadioFamily family,
               bool dfuControl = false, std::vector<uint8_t> processors = {SimModel::kPrimaryProcessor}) {
    return SimModel{type, prefix, apiVersion, family, dfuControl, std::move(processors)};
}

SimModel withSt(SimModel model) {
    model.hasStProcessor = true;
    return model;
}

}  // namespace

// The length follows from the radio family alone; Rover and Classic fall to the default, 0.
std::size_t SimModel::unlockCodeLength() const {
    switch (family) {
    case SimRadioFamily::FirstGeneration: return 5;
    case SimRadioFamily::NewerFamily: return 18;
    default: return 0;
    }
}

const std::vector<SimModel>& SimModel::all() {
    using F = SimRadioFamily;
    // Row order matters: type n must stand at index n - 1, because forToyType() indexes without
    // comparing toyType.
    static const std::vector<SimModel> models{
        model(1, "TX-", 1, F::FirstGeneration),
        model(2, "GX-", 2, F::NewerFamily),
        model(3, "VT-", 2, F::NewerFamily),
        model(4, "7H-", 1, F::FirstGeneration),
        model(5, "TR-", 1, F::FirstGeneration),
        withSt(model(6, "K4-", 2, F::NewerFamily, true)),
        model(7, "Kuldar-", 1, F::Classic),
        withSt(model(8, "JW-", 2, F::NewerFamily, true)),
        model(9, "ZU-", 2, F::NewerFamily, true),
        withSt(model(10, "P7-", 2, F::NewerFamily, true)),
        model(11, "WQ-", 2, F::NewerFamily, true),
        model(12, "YF-", 2, F::NewerFamily, true),
        withSt(model(13, "KS-", 3, F::NewerFamily, true, {SimModel::kPrimaryProcessor, SimModel::kSecondaryProcessor})),
        model(14, "PT-", 3, F::NewerFamily, true),
        model(15, "NX-", 3, F::Rover, false, {SimModel::kPrimaryProcessor, SimModel::kSecondaryProcessor}),
        model(16, "LR-", 3, F::Rover),
    };
    return models;
}

const SimModel& SimModel::forToyType(int32_t toyType) {
    const auto& models = all();
    // Type 13 gives index 12. Zero, negative and larger numbers give index 8, the row of type 9.
    // The bound 16 must match the number of rows.
    const int32_t index = (toyType >= 1 && toyType <= 16) ? toyType - 1 : 8;
    return models[static_cast<std::size_t>(index)];
}

}  // namespace kuldar
