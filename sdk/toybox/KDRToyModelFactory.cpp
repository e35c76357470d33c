/*
 * Binds each toy type to the class the toy box makes for it. The table pairs a type with a class
 * name and a create function; the classic ball robot's model is kept beside it, not in it. The toy
 * box looks a model up first, creates the native robot only if there is one, and then calls the
 * model's create function with that native robot and the discovery info. Lookups change nothing in
 * the factory.
 */
#include "sdk/toybox/KDRToyModelFactory.h"

#include "sdk/toys/KDRToyClass.h"

namespace {

KDRToyModelFactory::Model modelOfClass(const KDRToyClass& toyClass)
{
    return KDRToyModelFactory::Model{toyClass.name, toyClass.create};
}

}  // namespace

// A new model needs a row here, or the toy box reports a failed connection for its robots. Each
// type may stand in one row only: the map keeps a single entry per key and drops a duplicate
// without an error. The classic class goes in as the second argument, so a lookup by
// KDRToyTypeKuldar finds no row.
KDRToyModelFactory KDRToyModelFactory::standard()
{
    return KDRToyModelFactory(
        {
            {KDRToyTypeTX4, modelOfClass(KDRTX4ToyClass)},
            {KDRToyTypeRuxel, modelOfClass(KDRRuxelToyClass)},
            {KDRToyTypeTROVPlus, modelOfClass(KDRTROVPlusToyClass)},
            {KDRToyTypeM4K4, modelOfClass(KDRM4K4ToyClass)},
            {KDRToyTypeTX5D, modelOfClass(KDRTX5DToyClass)},
            {KDRToyTypeZuno, modelOfClass(KDRKuldarZunoToyClass)},
            {KDRToyTypeM4P7, modelOfClass(KDRM4P7ToyClass)},
            {KDRToyTypeKest, modelOfClass(KDRKuldarKestToyClass)},
            {KDRToyTypeQVX, modelOfClass(KDRKuldarQVXToyClass)},
            {KDRToyTypeLirk, modelOfClass(KDRKuldarLirkToyClass)},
        },
        modelOfClass(KDRKuldarToyClass));
}

const KDRToyModelFactory::Model* KDRToyModelFactory::modelForType(int32_t type) const
{
    const auto found = modelsByType_.find(type);
    // The pointer leads into this factory's own map, so it must not outlive the factory. Null is
    // an ordinary answer that callers have to check.
    return found == modelsByType_.end() ? nullptr : &found->second;
}

std::string KDRToyModelFactory::classNameOf(const KDRToy& toy) const
{
    // The classic type has to be told apart first, because the table has no row for it and its
    // toys would otherwise be logged as "KDRToy". The name follows from the toy's type alone; the
    // object's real class is not examined.
    const Model* model = toy.type() == KDRToyTypeKuldar ? classicModel() : modelForType(toy.type());
    return model ? model->className : "KDRToy";
}
