#include "sdk/toybox/KDRToyModelFactory.h"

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

KDRToyModelFactory KDRToyModelFactory::standard()
{
    return KDRToyModelFactory(
        {
            {KDRToyTypeTX4, modelOf<KDRTX4Toy>("KDRTX4Toy")},
            {KDRToyTypeRuxel, modelOf<KDRRuxelToy>("KDRRuxelToy")},
            {KDRToyTypeTROVPlus, modelOf<KDRTROVPlusToy>("KDRTROVPlusToy")},
            {KDRToyTypeM4K4, modelOf<KDRM4K4Toy>("KDRM4K4Toy")},
            {KDRToyTypeTX5D, modelOf<KDRTX5DToy>("KDRTX5DToy")},
            {KDRToyTypeZuno, modelOf<KDRKuldarZunoToy>("KDRKuldarZunoToy")},
            {KDRToyTypeM4P7, modelOf<KDRM4P7Toy>("KDRM4P7Toy")},
            {KDRToyTypeKest, modelOf<KDRKuldarKestToy>("KDRKuldarKestToy")},
            {KDRToyTypeQVX, modelOf<KDRKuldarQVXToy>("KDRKuldarQVXToy")},
            {KDRToyTypeLirk, modelOf<KDRKuldarLirkToy>("KDRKuldarLirkToy")},
        },
        modelOf<KDRKuldarToy>("KDRKuldarToy"));
}

const KDRToyModelFactory::Model* KDRToyModelFactory::modelForType(int32_t type) const
{
    const auto found = modelsByType_.find(type);
    return found == modelsByType_.end() ? nullptr : &found->second;
}

std::string KDRToyModelFactory::classNameOf(const KDRToy& toy) const
{
    const Model* model = toy.type() == KDRToyTypeKuldar ? classicModel() : modelForType(toy.type());
    return model ? model->className : "KDRToy";
}
