#pragma once
// Growing and shrinking an array held by reference (the paths keep their points this way).
#include "platform/base/Assert.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Game::Utilities {

class ArrayUtils {
public:
    template <class T>
    static void Add(std::vector<T>& array, T value) {
        array.push_back(std::move(value));
    }
    // Appends the first `count` elements of `values`.
    template <class T>
    static void AddRange(std::vector<T>& array, int count, const std::vector<T>& values) {
        Engine::Ensure(count >= 0 && static_cast<std::size_t>(count) <= values.size(),
                       "ArrayUtils::AddRange(): count is out of range");
        array.insert(array.end(), values.begin(), values.begin() + count);
    }
    // Removes the first element equal to `value`, if any.
    template <class T>
    static void Remove(std::vector<T>& array, const T& value) {
        auto it = std::find(array.begin(), array.end(), value);
        if (it != array.end()) array.erase(it);
    }
    template <class T>
    static void RemoveAt(std::vector<T>& array, int index) {
        Engine::Ensure(index >= 0 && static_cast<std::size_t>(index) < array.size(),
                       "ArrayUtils::RemoveAt(): index is out of range");
        array.erase(array.begin() + index);
    }
};

} // namespace Game::Utilities
