#pragma once
// All values of an enumeration in declaration order. An enumeration whose values run 0, 1, ...
// ends with a kCount enumerator; any other lists its values by specialising EnumValues:
//
//     enum class WeaponType { Sniper = 3, Bazooka = 4, EnemyRifle = 5 };
//     template <> struct Game::Utilities::EnumValues<WeaponType> {
//         static constexpr WeaponType values[] = {WeaponType::Sniper, WeaponType::Bazooka,
//         WeaponType::EnemyRifle};
//     };
#include <iterator>
#include <type_traits>
#include <vector>

namespace Game::Utilities {

template <class E>
struct EnumValues {};

class EnumUtils {
public:
    template <class E>
    static std::vector<E> GetValues() {
        static_assert(std::is_enum_v<E>, "EnumUtils::GetValues(): E is not an enumeration");
        if constexpr (requires { EnumValues<E>::values; }) {
            return std::vector<E>(std::begin(EnumValues<E>::values), std::end(EnumValues<E>::values));
        } else {
            static_assert(
                requires { E::kCount; }, "EnumUtils::GetValues(): give E a kCount or an EnumValues list");
            std::vector<E> values;
            for (int i = 0; i < static_cast<int>(E::kCount); ++i) values.push_back(static_cast<E>(i));
            return values;
        }
    }
};

} // namespace Game::Utilities
