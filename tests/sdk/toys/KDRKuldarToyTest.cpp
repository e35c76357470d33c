/*
 * Runs the shared typed suites, recorded and simulated, against KDRKuldarToy, feeding them its
 * expected traits.
 */
#include "tests/sdk/toys/KDRVersion1ToyTests.h"

namespace kdr::test::v1toys {

// Must stay above the instantiations, because a specialization has to be declared before its first
// use.
template <>
struct Version1Model<KDRKuldarToy> {
    static constexpr KDRToyType toyType = KDRToyTypeKuldar;
    static constexpr const char* name = "Kuldar-RGB";
    static constexpr bool hasSku = false;
    static constexpr bool hasFactoryConfigBlockCrc = false;
    static constexpr std::size_t commandCount = 38;
};

namespace {

INSTANTIATE_TYPED_TEST_SUITE_P(Kuldar, Version1ToyTest, KDRKuldarToy);
INSTANTIATE_TYPED_TEST_SUITE_P(Kuldar, Version1ToySimulatedTest, KDRKuldarToy);

}  // namespace
}  // namespace kdr::test::v1toys
