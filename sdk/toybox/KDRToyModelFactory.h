#pragma once

#include "sdk/core/KDRDiscoveryInfo.h"
#include "sdk/core/KDRToy.h"
#include "sdk/core/KDRToyType.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

// Which toy class the toy box makes for a robot: by toy type for the robots found by a Bluetooth
// LE scan, and one class for the classic ball robot, which only the classic scan finds.
// A type without a class gets no toy; the toy box then creates no native robot for it.
class KDRToyModelFactory {
public:
    using Create = std::function<std::shared_ptr<KDRToy>(void* nativeToy, const KDRDiscoveryInfo& discoveryInfo)>;

    struct Model {
        std::string className;
        Create create;
    };

    // The toy classes of this build.
    static KDRToyModelFactory standard();

    // Made with KDRToy::create<T>.
    template <class T>
    static Model modelOf(std::string className)
    {
        return Model{std::move(className), [](void* nativeToy, const KDRDiscoveryInfo& discoveryInfo) {
                         return std::shared_ptr<KDRToy>(KDRToy::create<T>(nativeToy, discoveryInfo));
                     }};
    }

    KDRToyModelFactory(std::map<int32_t, Model> modelsByType, std::optional<Model> classicModel)
        : modelsByType_(std::move(modelsByType)), classicModel_(std::move(classicModel))
    {
    }

    // None for a type without a class, the classic ball robot's among them.
    const Model* modelForType(int32_t type) const;
    const Model* classicModel() const { return classicModel_ ? &*classicModel_ : nullptr; }
    // For log lines: the class this factory makes for the toy's type, or "KDRToy".
    std::string classNameOf(const KDRToy& toy) const;

private:
    std::map<int32_t, Model> modelsByType_;
    std::optional<Model> classicModel_;
};
