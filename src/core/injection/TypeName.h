#pragma once
// Readable type names for error messages and logs: "Game::States::MenuState", or in the dotted
// form the game's logs use, "Game.States.MenuState".
#include <string>
#include <typeindex>

namespace Injection {

std::string TypeName(std::type_index type);
std::string DottedTypeName(std::type_index type);

} // namespace Injection
