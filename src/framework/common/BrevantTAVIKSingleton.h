#pragma once
// A component that exists once per run: found in the scene or created on first access, then kept
// across scene loads. Once the instance is destroyed (shutdown) it is never created again, so a
// late access during teardown cannot resurrect it.
//
// Usage: class Foo : public Brevant::TAVIK::BrevantTAVIKSingleton<Foo> { ... };
// A subclass that overrides OnDestroy must call the base's OnDestroy.
// Messages and the created entity use T::kClassName when T defines it
// (static constexpr const char* kClassName = "Foo";), else T's class name without namespaces.

#include <cxxabi.h>
#include <concepts>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/StaticReset.h"

namespace Brevant::TAVIK {

namespace singleton_detail {

/// The last name of a qualified C++ name: "a::b::Foo<c::D>" gives "Foo<c::D>".
inline std::string TrimNamespaces(std::string_view name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t k = 0; k < name.size(); ++k) {
        const char ch = name[k];
        if (ch == '<' || ch == '(')
            ++depth;
        else if (ch == '>' || ch == ')')
            --depth;
        else if (depth == 0 && ch == ':' && k + 1 < name.size() && name[k + 1] == ':')
            start = k + 2;
    }
    return std::string(name.substr(start));
}

/// The readable class name of a type, without namespaces.
inline std::string ReadableTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    if (status != 0 || !demangled) return TrimNamespaces(type.name());
    return TrimNamespaces(demangled.get());
}

template <class T>
concept HasClassName = requires {
    { T::kClassName } -> std::convertible_to<const char*>;
};

} // namespace singleton_detail

template <class T>
class BrevantTAVIKSingleton : public eng::Component {
public:
    /// The one instance: cached, else found in the scene, else created on a persistent entity
    /// named "<ClassName>(Singleton)". Null once the instance was destroyed.
    static T* Instance();
    /// Makes sure the instance exists.
    static void Initialize() { Instance(); }

    /// The name used in messages and for the created entity.
    static std::string SingletonName() {
        if constexpr (singleton_detail::HasClassName<T>)
            return std::string(T::kClassName);
        else
            return singleton_detail::ReadableTypeName(typeid(T));
    }

    /// True once Instance has handed out an instance.
    static bool IsInstalled() { return bInstalled; }
    /// True once the instance was destroyed; Instance then returns null for good.
    static bool IsApplicationQuitting() { return applicationIsQuitting; }

protected:
    BrevantTAVIKSingleton() = default;

    void OnDestroy() override {
        // Only the instance in use ends the singleton; a stray duplicate going away does not.
        if (_instance.Get() == static_cast<T*>(this)) {
            applicationIsQuitting = true;
            _instance.Reset();
        }
    }

    static inline eng::Ref<T> _instance;
    static inline bool bInstalled = false;
    /// Free for the subclass (e.g. "my data was set up").
    static inline bool bInitializedData = false;
    static inline std::recursive_mutex _lock;
    static inline bool applicationIsQuitting = false;

private:
    /// Each T's state joins the engine's reset the first time its instance is asked for.
    static void JoinReset() {
        static const bool joined = (eng::StaticReset::Add("BrevantTAVIKSingleton", &ResetStatics), true);
        (void)joined;
    }
    static void ResetStatics() {
        std::lock_guard<std::recursive_mutex> guard(_lock);
        _instance.Reset();
        bInstalled = false;
        bInitializedData = false;
        applicationIsQuitting = false;
    }
};

template <class T>
T* BrevantTAVIKSingleton<T>::Instance() {
    JoinReset();
    if (applicationIsQuitting) {
        eng::Log::Warning("[Singleton] Instance '" + SingletonName() +
                          "' already destroyed on application quit. Won't create again - "
                          "returning null.");
        return nullptr;
    }

    std::lock_guard<std::recursive_mutex> guard(_lock);
    if (T* cached = _instance.Get()) return cached;

    eng::Scene& scene = eng::Scene::Current();
    // Inactive ones count too: creating a second beside a switched-off one would make two.
    std::vector<T*> existing = scene.FindObjectsOfType<T>(true);
    if (existing.size() > 1) {
        eng::Log::Error(
            "[Singleton] Something went really wrong  - there should never be more "
            "than 1 singleton! Reopening the scene might fix it.");
        _instance = existing.front();
        bInstalled = true;
        return existing.front();
    }
    if (existing.size() == 1) {
        _instance = existing.front();
        bInstalled = true;
        eng::Log::Info("[Singleton] Using instance already created: " + existing.front()->GetEntity().Name());
        return existing.front();
    }

    // Cache the new component before it wakes, so an Instance call from its Awake (or from
    // anything Awake triggers) returns this one instead of making another.
    const std::string entityName = SingletonName() + "(Singleton)";
    eng::Entity* holder = eng::Entity::Create(entityName);
    holder->SetActive(false);
    T& created = holder->AddComponent<T>();
    _instance = &created;
    bInstalled = true;
    eng::DontDestroyOnLoad(holder);
    eng::Log::Info("[Singleton] An instance of " + SingletonName() + " is needed in the scene, so '" +
                   entityName + "' was created to survive scene loads.");
    holder->SetActive(true);
    return _instance.Get();
}

} // namespace Brevant::TAVIK
