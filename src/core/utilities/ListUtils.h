#pragma once
// Shuffling lists in place. Without a generator, a fresh system generator seeded with
// MathUtil::Seed is used on every call, so within one arena stage equal-length lists come out in
// the same order (the prop layouts rely on it).
#include "core/utilities/MathUtil.h"
#include "core/utilities/SystemRandom.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace Game::Utilities {

class ListUtils {
public:
    // Fisher-Yates from the end: for i from count down to 2, j in [0, i), swap j and i - 1.
    template <class T>
    static void Shuffle(std::vector<T>& list, SystemRandom& random) {
        for (std::size_t i = list.size(); i > 1; --i) {
            std::size_t j = random.Next(static_cast<int>(i));
            std::swap(list[j], list[i - 1]);
        }
    }
    template <class T>
    static void Shuffle(std::vector<T>& list) {
        SystemRandom random(::Utilities::MathUtil::Seed());
        Shuffle(list, random);
    }
};

} // namespace Game::Utilities
