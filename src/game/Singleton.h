#pragma once
// The game's persistent singleton: the framework's singleton under the game's namespace. It adds
// nothing, so both behave (and log) the same; each T keeps its own static state.
//
// Usage: class Foo : public Brevant::Singleton<Foo> { ... };

#include "framework/common/BrevantTAVIKSingleton.h"

namespace Brevant {

template <class T>
class Singleton : public TAVIK::BrevantTAVIKSingleton<T> {
protected:
    Singleton() = default;
};

} // namespace Brevant
