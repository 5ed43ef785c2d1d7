#pragma once
// A uniformly chosen element of a collection (anything with size() and operator[]): with the
// engine's generator, or with a given system generator. Null for an empty collection.
#include "core/utilities/SystemRandom.h"
#include "platform/random/Random.h"

namespace Game::Utilities {

class ExtensionMethods {
public:
    template <class C>
    static auto GetRandom(C& collection) -> decltype(&collection[0]) {
        if (collection.size() == 0) return nullptr;
        return &collection[static_cast<std::size_t>(
            Engine::Random::Current().Range(0, static_cast<int>(collection.size())))];
    }
    template <class C>
    static auto GetRandom(C& collection, SystemRandom& random) -> decltype(&collection[0]) {
        if (collection.size() == 0) return nullptr;
        return &collection[static_cast<std::size_t>(random.Next(static_cast<int>(collection.size())))];
    }
};

} // namespace Game::Utilities
