#pragma once
// The simple scene singleton: whatever T the scene holds, looked up once and remembered until it
// is destroyed. Never creates one.
//
// Usage: class Foo : public Brevant::BrevantGSingleton<Foo> { ... };

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace Brevant {

template <class T>
class BrevantGSingleton : public eng::Component {
public:
    /// The cached instance, or the first T found in the scene (inactive ones too); null when none.
    static T* Instance() {
        if (T* cached = instance.Get()) return cached;
        instance = eng::Scene::Current().FindObjectOfType<T>(true);
        return instance.Get();
    }

protected:
    BrevantGSingleton() = default;

    // A weak reference: a destroyed instance reads as null and the next access looks again.
    static inline eng::Ref<T> instance;
};

} // namespace Brevant
