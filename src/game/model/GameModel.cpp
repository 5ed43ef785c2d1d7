#include "game/model/GameModel.h"

#include "core/utilities/Log.h"
#include "platform/storage/SettingsStore.h"
#include "platform/time/Clock.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace Game {
namespace {

using Json = nlohmann::ordered_json;
using Config::GameParam;

// A float written as its shortest text, so 0.05f is saved as 0.05 rather than 0.05000000074505806.
Json FloatJson(float value) {
    if (!std::isfinite(value)) return 0.0;
    std::string text = fmt::format("{}", value);
    double wide = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), wide);
    return wide;
}

// Reads one member of a saved model; a member of the wrong type keeps the field's default and
// says so, so one bad value never costs the rest of the player's progress.
class FieldReader {
public:
    explicit FieldReader(const Json& json) : _json(json) {}

    void Int(const char* name, int& field) {
        const Json* value = Find(name);
        if (value == nullptr) return;
        if (std::optional<int> number = AsInt(*value))
            field = *number;
        else
            Warn(name, *value, "a whole number");
    }
    void Float(const char* name, float& field) {
        const Json* value = Find(name);
        if (value == nullptr) return;
        if (value->is_number() && std::isfinite(value->get<double>()) &&
            std::fabs(value->get<double>()) <= std::numeric_limits<float>::max())
            field = static_cast<float>(value->get<double>());
        else
            Warn(name, *value, "a number");
    }
    void Bool(const char* name, bool& field) {
        const Json* value = Find(name);
        if (value == nullptr) return;
        if (value->is_boolean())
            field = value->get<bool>();
        else
            Warn(name, *value, "true or false");
    }
    void States(const char* name, std::vector<TutorialState>& field) {
        const Json* value = Find(name);
        if (value == nullptr) return;
        if (!value->is_array()) {
            Warn(name, *value, "a list of tutorial steps");
            return;
        }
        for (const Json& item : *value) {
            std::optional<int> number = AsInt(item);
            if (number && *number >= 0 && *number < kTutorialStateCount)
                field.push_back(static_cast<TutorialState>(*number));
            else
                Warn(name, item, "a tutorial step from 0 to 5 (the entry is dropped)");
        }
    }
    void Skin(const char* name, GameParam& field) {
        const Json* value = Find(name);
        if (value == nullptr) return;
        std::optional<int> number = AsInt(*value);
        if (number && (*number == int(GameParam::PlayerMenSet) || *number == int(GameParam::PlayerWomenSet)))
            field = static_cast<GameParam>(*number);
        else
            Warn(name, *value, "one of the two skin sets, 3 or 4");
    }

    static void Warn(const char* name, const Json& value, const char* wanted) {
        Log::Warning(fmt::format("Saved model: {} is {}, not {}; it falls back to its default", name,
                                 value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                                 wanted));
    }

private:
    const Json* Find(const char* name) const {
        auto it = _json.find(name);
        return it == _json.end() ? nullptr : &*it;
    }
    static std::optional<int> AsInt(const Json& value) {
        double number = 0.0;
        if (value.is_number_integer()) {
            if (value.is_number_unsigned()) {
                auto u = value.get<std::uint64_t>();
                if (u > std::uint64_t(std::numeric_limits<int>::max())) return std::nullopt;
                return static_cast<int>(u);
            }
            auto i = value.get<std::int64_t>();
            if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
                return std::nullopt;
            return static_cast<int>(i);
        }
        if (!value.is_number_float()) return std::nullopt;
        number = value.get<double>();
        if (number != std::floor(number) || number < std::numeric_limits<int>::min() ||
            number > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(number);
    }

    const Json& _json;
};

} // namespace

GameModel GameModel::FromJson(std::string_view text) {
    const Json json = Json::parse(text);
    if (!json.is_object()) throw std::runtime_error("the saved model is not a JSON object");
    GameModel model;
    FieldReader read(json);
    read.Int("EnemyEscapedInHelicopterDefault", model.EnemyEscapedInHelicopterDefault);
    read.Int("EnemyEscapedInHelicopterTank", model.EnemyEscapedInHelicopterTank);
    read.Float("CurrentTimeScale", model.CurrentTimeScale);
    read.Int("LevelIndex", model.LevelIndex);
    read.Bool("IsEnemyParachutist", model.IsEnemyParachutist);
    read.Bool("IsHitHintBarrel", model.IsHitHintBarrel);
    read.Bool("IsHitHintBillBoard", model.IsHitHintBillBoard);
    read.Bool("IsHitHintCardBox", model.IsHitHintCardBox);
    read.States("CompletedStates", model.CompletedStates);
    read.Int("CountTapArena", model.CountTapArena);
    read.Int("CountTapArenaMiniGame", model.CountTapArenaMiniGame);
    read.Int("CountTapParachutist", model.CountTapParachutist);
    read.Float("TimeStartMiniGame", model.TimeStartMiniGame);
    read.Float("StartArenaTime", model.StartArenaTime);
    read.Skin("PlayerSkin", model.PlayerSkin);
    // Values of the right type that the game still cannot use.
    if (model.LevelIndex < 0) {
        FieldReader::Warn("LevelIndex", model.LevelIndex, "a stage from 0");
        model.LevelIndex = 0;
    }
    if (model.CurrentTimeScale < 0.0f) {
        FieldReader::Warn("CurrentTimeScale", model.CurrentTimeScale, "a time scale from 0");
        model.CurrentTimeScale = 0.0f;
    }
    return model;
}

std::string GameModel::ToJson() const {
    Json json;
    json["EnemyEscapedInHelicopterDefault"] = EnemyEscapedInHelicopterDefault;
    json["EnemyEscapedInHelicopterTank"] = EnemyEscapedInHelicopterTank;
    json["CurrentTimeScale"] = FloatJson(CurrentTimeScale);
    json["LevelIndex"] = LevelIndex;
    json["IsEnemyParachutist"] = IsEnemyParachutist;
    json["IsHitHintBarrel"] = IsHitHintBarrel;
    json["IsHitHintBillBoard"] = IsHitHintBillBoard;
    json["IsHitHintCardBox"] = IsHitHintCardBox;
    Json states = Json::array();
    for (TutorialState state : CompletedStates) states.push_back(static_cast<int>(state));
    json["CompletedStates"] = std::move(states);
    json["CountTapArena"] = CountTapArena;
    json["CountTapArenaMiniGame"] = CountTapArenaMiniGame;
    json["CountTapParachutist"] = CountTapParachutist;
    json["TimeStartMiniGame"] = FloatJson(TimeStartMiniGame);
    json["StartArenaTime"] = FloatJson(StartArenaTime);
    json["PlayerSkin"] = static_cast<int>(PlayerSkin);
    json["IsChanged"] = IsChanged();
    return json.dump();
}

GameModel GameModel::Load() {
    std::optional<std::string> text = Engine::SettingsStore::Current().GetString(kKey);
    if (!text || text->empty()) return GameModel();
    try {
        return FromJson(*text);
    } catch (const std::exception& e) {
        Log::Exception(std::runtime_error(
            fmt::format("Saved model (settings key \"{}\") cannot be read, starting from a new one: {}", kKey,
                        e.what())));
        GameModel model;
        model._unreadableSavedText = std::move(text);
        return model;
    }
}

void GameModel::Save() const {
    Engine::SettingsStore& store = Engine::SettingsStore::Current();
    store.SetString(kKey, ToJson());
    store.Flush();
}

void GameModel::SetTimeScaleWithSave(float scale) {
    CurrentTimeScale = scale;
    Engine::Clock::Current().SetTimeScale(scale);
}

void GameModel::Reset(float countLevels) {
    CountTapParachutist = 0;
    CountTapArena = 0;
    CountTapArenaMiniGame = 0;
    if (std::fmod(static_cast<float>(LevelIndex), countLevels) == 0.0f) {
        EnemyEscapedInHelicopterDefault = 1;
        EnemyEscapedInHelicopterTank = 0;
    }
}

void GameModel::Reset() {
    CountTapParachutist = 0;
    CountTapArena = 0;
    CountTapArenaMiniGame = 0;
    EnemyEscapedInHelicopterDefault = 1;
    EnemyEscapedInHelicopterTank = 0;
}

float GameModel::GetArenaTime() const {
    return Engine::Clock::Current().Time() - StartArenaTime;
}

std::optional<std::string> GameModel::KeepUnreadableSavedText(Engine::SettingsStore& store) {
    if (!_unreadableSavedText) return std::nullopt;
    const std::string stamp = std::to_string(Engine::Clock::Current().WallClockMilliseconds());
    std::string key = std::string(kBackupKeyPrefix) + stamp;
    for (int n = 2; store.HasKey(key); ++n) key = fmt::format("{}{}-{}", kBackupKeyPrefix, stamp, n);
    store.SetString(key, *_unreadableSavedText);
    Log::Warning(fmt::format("Saved model: the unreadable text is kept under the settings key \"{}\"", key));
    _unreadableSavedText.reset();
    return key;
}

} // namespace Game
