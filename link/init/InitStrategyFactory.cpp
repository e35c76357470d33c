/*
 * Maps a toy type and a connection to a strategy that is ready for start. create finds out by a
 * dynamic cast whether the connection is a Bluetooth LE link, turns down a pair that does not fit,
 * and leaves all types but the classic one to createBle.
 */
#include "link/init/InitStrategyFactory.h"

#include "link/init/InitStrategyClassic.h"
#include "link/init/InitStrategyGX.h"
#include "link/init/InitStrategyKuldarLirk.h"
#include "link/init/InitStrategyKuldarQVX.h"
#include "link/init/InitStrategyKuldarZuno.h"
#include "link/init/InitStrategyM4.h"
#include "link/init/InitStrategyRuxel.h"
#include "link/init/InitStrategyTROV.h"
#include "link/init/InitStrategyTX4.h"
#include "link/init/InitStrategyTX5D.h"
#include "link/init/InitStrategyVTR.h"
#include "link/toy/BtLeConnection.h"

namespace kuldar {

namespace {

constexpr int32_t kClassicType = 7;

// Expects a link that is not null and a type other than 7, both settled by create; type 7 would
// otherwise fall to the default.
std::unique_ptr<InitStrategy> createBle(int32_t toyType, std::shared_ptr<BtLeConnection> link,
                                        InitStrategyDelegate* delegate)
{
    switch (toyType) {
    case 1: return std::make_unique<InitStrategyTX4>(std::move(link), delegate);
    case 2: return std::make_unique<InitStrategyGX>(std::move(link), delegate);
    case 3: return std::make_unique<InitStrategyVTR>(std::move(link), delegate);
    case 4: return std::make_unique<InitStrategyRuxel>(std::move(link), delegate);
    case 5: return std::make_unique<InitStrategyTROV>(std::move(link), delegate);
    case 6:
    case 10: return std::make_unique<InitStrategyM4>(std::move(link), delegate);
    case 8: return std::make_unique<InitStrategyTX5D>(std::move(link), delegate);
    case 15: return std::make_unique<InitStrategyKuldarQVX>(std::move(link), delegate);
    case 16: return std::make_unique<InitStrategyKuldarLirk>(std::move(link), delegate);
    // Takes 9 and 11 to 14 as well as unknown numbers: 0, 17 and -1 all end here.
    default: return std::make_unique<InitStrategyKuldarZuno>(std::move(link), delegate);
    }
}

}  // namespace

std::unique_ptr<InitStrategy> InitStrategyFactory::create(int32_t toyType, const std::shared_ptr<Connection>& connection,
                                                          InitStrategyDelegate* delegate)
{
    auto link = std::dynamic_pointer_cast<BtLeConnection>(connection);
    if (toyType == kClassicType) {
        // A Bluetooth LE link is as wrong for type 7 as no connection at all.
        if (!connection || link) return nullptr;
        return std::make_unique<InitStrategyClassic>(connection, delegate);
    }
    // Also covers a null connection, whose cast is null too: type 2 with a classic link or with
    // none gives null.
    if (!link) return nullptr;
    return createBle(toyType, std::move(link), delegate);
}

}  // namespace kuldar
