#pragma once
// A player skin list, the text of PlayerMenSet or PlayerWomenSet: up to six comma-separated
// fields, body, accessories, hair, legs, item (element indices, -1 allowed) and the skin colour as
// space-separated red, green and blue from 0 to 255 ("2,0,1,2,3,224 172 105"). Missing fields stay
// 0, a missing colour component counts as 255, fields after the sixth are ignored.
#include <string>
#include <string_view>

namespace Game::Config {

struct SkinSet {
    int Body = 0;
    int Accessories = 0;
    int Hair = 0;
    int Legs = 0;
    int Item = 0;
    int Red = 255;
    int Green = 255;
    int Blue = 255;

    // False with the reason in `problem` when a field is not a whole number or a colour component
    // is outside 0 to 255. `out` may be null (a check only).
    static bool TryParse(std::string_view text, SkinSet* out, std::string* problem = nullptr);
};

} // namespace Game::Config
