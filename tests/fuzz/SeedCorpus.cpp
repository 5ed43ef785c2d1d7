// Writes the seed corpus of every fuzz target from the shipped assets, so the seeds follow the
// assets as they change:
//   <out>/tables      Parameter.json, NUL, Level.json; and the same with the first level row only
//   <out>/model       a new model and a model with progress, as GameModel saves them
//   <out>/scene       Main.json; each of its root objects alone, with the templates it names, and a
//                     big one's children one at a time; each template file
//   <out>/animation   every clip and controller
//   <out>/replay/scene  not seeds: Main.json with one reference made null, or one component of a
//                       root object left out, a file each
// Usage: fogshot_fuzz_seeds <out>
#include "FuzzSupport.h"

#include "game/config/GameParam.h"
#include "game/model/GameModel.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": cannot open the file");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Write(const fs::path& file, std::string_view text) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error(file.string() + ": cannot write the file");
}

void Tables(const fs::path& assets, const fs::path& out) {
    const std::string parameters = Read(assets / "config" / "Parameter.json");
    const std::string levels = Read(assets / "config" / "Level.json");
    Write(out / "shipped", parameters + '\0' + levels);
    Json oneRow = Json::parse(levels);
    oneRow["values"] = Json::array({oneRow["values"].at(0)});
    Write(out / "one-level", parameters + '\0' + oneRow.dump());
}

void Model(const fs::path& out) {
    Write(out / "new", Game::GameModel().ToJson());
    Game::GameModel played;
    played.EnemyEscapedInHelicopterDefault = 2;
    played.EnemyEscapedInHelicopterTank = 1;
    played.CurrentTimeScale = 1.0f;
    played.LevelIndex = 7;
    played.IsEnemyParachutist = true;
    played.IsHitHintBarrel = true;
    played.CompletedStates = {Game::TutorialState(0), Game::TutorialState(1), Game::TutorialState(2)};
    played.CountTapArena = 12;
    played.TimeStartMiniGame = 41.5f;
    played.StartArenaTime = 3.25f;
    played.PlayerSkin = Game::Config::GameParam::PlayerWomenSet;
    Write(out / "played", played.ToJson());
}

// The template files a text names with "#Name", and those they name in turn.
std::vector<std::string> TemplatesNamed(const std::string& text,
                                        const std::map<std::string, std::string>& files) {
    std::map<std::string, std::string> fileOfRoot; // a template's name to its file
    for (const auto& [file, content] : files) {
        Json json = Json::parse(content);
        for (const Json& root : json.contains("templates") ? json["templates"] : Json::array({json}))
            fileOfRoot[root.at("name").get<std::string>()] = file;
    }
    std::set<std::string> needed;
    std::vector<std::string> queue{text};
    while (!queue.empty()) {
        std::string next = std::move(queue.back());
        queue.pop_back();
        for (const auto& [root, file] : fileOfRoot)
            if (next.find("\"#" + root) != std::string::npos && needed.insert(file).second)
                queue.push_back(files.at(file));
    }
    return {needed.begin(), needed.end()};
}

void Scene(const fs::path& assets, const fs::path& out) {
    const std::string main = Read(assets / "scenes" / "Main.json");
    Write(out / "Main.json", main);
    std::map<std::string, std::string> templates;
    for (const auto& entry : fs::directory_iterator(assets / "templates"))
        if (entry.path().extension() == ".json") templates[entry.path().stem().string()] = Read(entry.path());
    for (const auto& [name, text] : templates) Write(out / ("template-" + name + ".json"), text);

    const Json scene = Json::parse(main);
    for (const Json& root : scene.at("objects")) {
        Json piece;
        if (scene.contains("layers")) piece["layers"] = scene["layers"];
        const std::string text = root.dump();
        piece["templates"] = TemplatesNamed(text, templates);
        piece["objects"] = Json::array({root});
        const std::string name = root.at("name").get<std::string>();
        Write(out / ("root-" + name + ".json"), piece.dump());
        // A big root once more a child at a time, for seeds the fuzzer can mutate quickly.
        if (!root.contains("children") || text.size() < 16 * 1024) continue;
        for (const Json& child : root["children"]) {
            Json part = root;
            part["children"] = Json::array({child});
            piece["templates"] = TemplatesNamed(part.dump(), templates);
            piece["objects"] = Json::array({part});
            Write(out / ("root-" + name + "-" + child.at("name").get<std::string>() + ".json"), piece.dump());
        }
    }
}

// Whether a string in a scene file names an object: a path from one of the scene's root objects,
// or a template ("#Enemy", unlike a colour "#FFFFFF").
bool IsReference(const std::string& text, const std::set<std::string>& roots) {
    if (text.size() > 1 && text[0] == '#')
        return std::isupper(static_cast<unsigned char>(text[1])) &&
               std::islower(static_cast<unsigned char>(text.back()));
    return roots.contains(text.substr(0, text.find('/')));
}

void CollectReferences(const Json& value, const Json::json_pointer& at, const std::set<std::string>& roots,
                       std::vector<Json::json_pointer>& found) {
    if (value.is_object()) {
        for (const auto& [key, member] : value.items())
            if (key != "name" && key != "type") CollectReferences(member, at / key, roots, found);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) CollectReferences(value[i], at / i, roots, found);
    } else if (value.is_string() && IsReference(value.get<std::string>(), roots)) {
        found.push_back(at);
    }
}

// Main.json once for each reference in it, that reference written as null: every one must either
// be refused at load or leave a scene that starts and plays. Not seeds (they fail until the loader
// knows which references the game needs): scripts/fuzz --replay runs them.
void NullReferences(const fs::path& assets, const fs::path& out) {
    const Json scene = Json::parse(Read(assets / "scenes" / "Main.json"));
    std::set<std::string> roots;
    for (const Json& root : scene.at("objects")) roots.insert(root.at("name").get<std::string>());
    std::vector<Json::json_pointer> references;
    CollectReferences(scene, Json::json_pointer(), roots, references);
    for (std::size_t i = 0; i < references.size(); ++i) {
        Json variant = scene;
        variant[references[i]] = nullptr;
        std::string name = references[i].to_string();
        std::replace(name.begin(), name.end(), '/', '_');
        Write(out / (std::to_string(i) + name + ".json"), variant.dump());
    }
}

// Main.json once for each component of a root object, that component left out: the game looks for
// these on its root objects, so each must be missed at load or not be needed. Run by --replay too.
void MissingComponents(const fs::path& assets, const fs::path& out) {
    const Json scene = Json::parse(Read(assets / "scenes" / "Main.json"));
    const Json& roots = scene.at("objects");
    for (std::size_t r = 0; r < roots.size(); ++r) {
        if (!roots[r].contains("components")) continue;
        const Json& components = roots[r]["components"];
        for (std::size_t c = 0; c < components.size(); ++c) {
            Json variant = scene;
            variant["objects"][r]["components"].erase(c);
            Write(out / ("without-" + roots[r].at("name").get<std::string>() + "-" +
                         components[c].value("type", std::to_string(c)) + ".json"),
                  variant.dump());
        }
    }
}

void Animation(const fs::path& assets, const fs::path& out) {
    for (const auto& entry : fs::recursive_directory_iterator(assets / "animations")) {
        if (entry.path().extension() != ".json") continue;
        std::string name = fs::relative(entry.path(), assets / "animations").string();
        std::replace(name.begin(), name.end(), '/', '-');
        Write(out / name, Read(entry.path()));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <out>\n", argv[0]);
        return 2;
    }
    try {
        const fs::path assets = FuzzSupport::AssetsRoot();
        const fs::path out = argv[1];
        fs::remove_all(out);
        Tables(assets, out / "tables");
        Model(out / "model");
        Scene(assets, out / "scene");
        Animation(assets, out / "animation");
        NullReferences(assets, out / "replay" / "scene");
        MissingComponents(assets, out / "replay" / "scene");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fogshot_fuzz_seeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
