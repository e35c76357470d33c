#pragma once

#include "sdk/core/KDRDiscoveryInfo.h"

#include <memory>

class KDRToy;

// One toy class as the code that chooses a class by model sees it: its name and how a toy of it is
// made (KDRToy::create<Class>). Each class's own unit defines its entry, so that choosing a class
// compiles none of them.
struct KDRToyClass {
    const char* name;
    std::shared_ptr<KDRToy> (*create)(void* nativeToy, const KDRDiscoveryInfo& discoveryInfo);
};

extern const KDRToyClass KDRKuldarKestToyClass;
extern const KDRToyClass KDRKuldarLirkToyClass;
extern const KDRToyClass KDRKuldarQVXToyClass;
extern const KDRToyClass KDRKuldarToyClass;
extern const KDRToyClass KDRKuldarZunoToyClass;
extern const KDRToyClass KDRM4K4ToyClass;
extern const KDRToyClass KDRM4P7ToyClass;
extern const KDRToyClass KDRRuxelToyClass;
extern const KDRToyClass KDRTROVPlusToyClass;
extern const KDRToyClass KDRTX4ToyClass;
extern const KDRToyClass KDRTX5DToyClass;

// What each toy class's unit writes to define its entry.
#define KDR_TOY_CLASS(Toy)                                                                               \
    const KDRToyClass Toy##Class{#Toy, [](void* nativeToy, const KDRDiscoveryInfo& discoveryInfo) {      \
                                     return std::shared_ptr<KDRToy>(KDRToy::create<Toy>(nativeToy, discoveryInfo)); \
                                 }};
