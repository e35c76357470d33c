#include "sdk/toybox/KDRToyModelFactory.h"

KDRToyModelFactory KDRToyModelFactory::standard()
{
    return KDRToyModelFactory({}, std::nullopt);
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
