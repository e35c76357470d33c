// The only unit of the wrapper that knows the toy classes: asking a toy for its facade needs the
// class, and the classes are large.
#include "app/robot/wrapper/KuldarQuevModel.h"

#include "sdk/toys/KDRKuldarKestToy.h"
#include "sdk/toys/KDRKuldarLirkToy.h"
#include "sdk/toys/KDRKuldarQVXToy.h"
#include "sdk/toys/KDRKuldarToy.h"
#include "sdk/toys/KDRKuldarZunoToy.h"
#include "sdk/toys/KDRM4K4Toy.h"
#include "sdk/toys/KDRM4P7Toy.h"
#include "sdk/toys/KDRRuxelToy.h"
#include "sdk/toys/KDRTROVPlusToy.h"
#include "sdk/toys/KDRTX4Toy.h"
#include "sdk/toys/KDRTX5DToy.h"

namespace kuldar {

// The classes are tried in turn and the first match decides, so the order matters for a toy that
// would answer to more than one of them. A new model needs a line here, or its toys are reported
// as none and get no model-specific lights.
KuldarQuevModel modelOfToy(const KDRToy* toy)
{
    if (!toy) return KuldarQuevModel::none;
    if (toy->as<KDRKuldarKestToy>()) return KuldarQuevModel::kest;
    if (toy->as<KDRKuldarQVXToy>()) return KuldarQuevModel::qvx;
    if (toy->as<KDRKuldarZunoToy>()) return KuldarQuevModel::zuno;
    if (toy->as<KDRTX5DToy>()) return KuldarQuevModel::tx5d;
    if (toy->as<KDRM4K4Toy>()) return KuldarQuevModel::m4k4;
    if (toy->as<KDRM4P7Toy>()) return KuldarQuevModel::m4p7;
    if (toy->as<KDRKuldarLirkToy>()) return KuldarQuevModel::lirk;
    if (toy->as<KDRTX4Toy>()) return KuldarQuevModel::tx4;
    if (toy->as<KDRKuldarToy>()) return KuldarQuevModel::kuldar;
    if (toy->as<KDRTROVPlusToy>()) return KuldarQuevModel::trovPlus;
    if (toy->as<KDRRuxelToy>()) return KuldarQuevModel::ruxel;
    return KuldarQuevModel::none;
}

// The default covers none and lirk as well as the newer models, so an enumerator added later
// counts as not first generation until it is listed here.
bool isFirstGeneration(KuldarQuevModel model)
{
    switch (model) {
    case KuldarQuevModel::tx4:
    case KuldarQuevModel::kuldar:
    case KuldarQuevModel::trovPlus:
    case KuldarQuevModel::ruxel:
        return true;
    default:
        return false;
    }
}

// The wrapper's target ids rest on this answer: true gives separate ids for the two processors,
// false the one default id for both.
bool hasTwoProcessors(KuldarQuevModel model)
{
    return model == KuldarQuevModel::kest || model == KuldarQuevModel::qvx;
}

}  // namespace kuldar
