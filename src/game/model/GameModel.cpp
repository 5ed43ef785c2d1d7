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

// A saved model is a few hundred bytes two levels deep; anything far past that is not one of ours,
// and refusing it before it is parsed keeps a hostile text from costing start-up time or stack.
constexpr std::size_t kMaxSavedTextBytes = 64 * 1024;
constexpr int kMaxSavedDepth = 32;
// Longest excerpt of a saved value or a parse error that goes into the log.
constexpr std::size_t kMaxDescribedChars = 60;
constexpr std::size_t kMaxReasonChars = 200;
// A list of many bad entries is reported by its first few and a count of the rest.
constexpr int kMaxEntryWarnings = 3;

std::string Shorten(std::string text, std::size_t limit) {
    if (text.size() <= limit) return text;
    text.resize(limit);
    text += "...";
    return text;
}

// A short description of a saved value for the log. Containers are named by their size and never
// walked, so a value nested thousands deep costs nothing; scalars are written in ASCII (any other
// character escaped), so cutting them short never splits a character.
std::string Describe(const Json& value) {
    if (value.is_array()) return fmt::format("a list of {} entries", value.size());
    if (value.is_object()) return fmt::format("an object of {} members", value.size());
    return Shorten(value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace), kMaxDescribedChars);
}

// Reads one member of a saved model; a member of the wrong type keeps the field's default and
// says so, so one bad value never costs the rest of the player's progress. Counts what fell back.
class FieldReader {
public:
    explicit FieldReader(const Json& json) : _json(json) {}

    void Int(const char* name, int& field) {
        const Json* value = Find(name);
        if (value == nullptr) return;
        if (std::optional<int> number = AsInt(*value))
            field = *number;
        else
            Warn(name, Describe(*value), "a whole number");
    }
    void Float(const char* name, float& field) {
        const Json* value = Find(name);
        if (value == nullptr) return;
        if (value->is_number() && std::isfinite(value->get<double>()) &&
            std::fabs(value->get<double>()) <= std::numeric_limits<float>::max())
            field = static_cast<float>(value->get<double>());
        else
            Warn(name, Describe(*value), "a number");
    }
    void Bool(const char* name, bool& field) {
        const Json* value = Find(name);
        if (value == nullptr) return;
        if (value->is_boolean())
            field = value->get<bool>();
        else
            Warn(name, Describe(*value), "true or false");
    }
    void States(const char* name, std::vector<TutorialState>& field) {
        const Json* value = Find(name);
        if (value == nullptr) return;
        if (!value->is_array()) {
            Warn(name, Describe(*value), "a list of tutorial steps");
            return;
        }
        int dropped = 0;
        for (const Json& item : *value) {
            std::optional<int> number = AsInt(item);
            if (number && *number >= 0 && *number < kTutorialStateCount) {
                field.push_back(static_cast<TutorialState>(*number));
            } else if (++dropped <= kMaxEntryWarnings) {
                Warn(name, Describe(item), "a tutorial step from 0 to 5 (the entry is dropped)");
            }
        }
        if (dropped > kMaxEntryWarnings)
            Log::Warning(
                fmt::format("Saved model: {} more entries of {} are not tutorial steps and are dropped",
                            dropped - kMaxEntryWarnings, name));
    }
    void Skin(const char* name, GameParam& field) {
        const Json* value = Find(name);
        if (value == nullptr) return;
        std::optional<int> number = AsInt(*value);
        if (number && (*number == int(GameParam::PlayerMenSet) || *number == int(GameParam::PlayerWomenSet)))
            field = static_cast<GameParam>(*number);
        else
            Warn(name, Describe(*value), "one of the two skin sets, 3 or 4");
    }

    void Warn(const char* name, const std::string& described, const char* wanted) {
        ++_fallbacks;
        Log::Warning(fmt::format("Saved model: {} is {}, not {}; it falls back to its default", name,
                                 described, wanted));
    }
    int Fallbacks() const { return _fallbacks; }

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
    int _fallbacks = 0;
};

// Parses a saved text, refusing one too large or too deep before it can cost anything.
Json ParseSavedText(std::string_view text) {
    if (text.size() > kMaxSavedTextBytes)
        throw std::runtime_error(
            fmt::format("the saved model is {} bytes, more than the {} a saved model may have", text.size(),
                        kMaxSavedTextBytes));
    // The parser itself keeps no recursion; the callback stops it before a deep value is built.
    auto bound = [](int depth, Json::parse_event_t event, Json&) {
        if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
            depth >= kMaxSavedDepth)
            throw std::runtime_error(
                fmt::format("the saved model is nested more than {} deep", kMaxSavedDepth));
        return true;
    };
    try {
        return Json::parse(text, bound);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(Shorten(e.what(), kMaxReasonChars));
    }
}

} // namespace

GameModel GameModel::FromJson(std::string_view text, int* fallbacks) {
    const Json json = ParseSavedText(text);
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
        read.Warn("LevelIndex", std::to_string(model.LevelIndex), "a stage from 0");
        model.LevelIndex = 0;
    }
    if (model.CurrentTimeScale < 0.0f) {
        read.Warn("CurrentTimeScale", fmt::format("{}", model.CurrentTimeScale), "a time scale from 0");
        model.CurrentTimeScale = 0.0f;
    }
    if (fallbacks != nullptr) *fallbacks = read.Fallbacks();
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
    const Engine::SettingsStore& store = Engine::SettingsStore::Current();
    std::optional<std::string> text = store.GetString(kKey);
    if (!text || text->empty()) return GameModel();
    try {
        int fallbacks = 0;
        GameModel model = FromJson(*text, &fallbacks);
        // The first save would write the defaults over what the player had; keep it as it was.
        if (fallbacks > 0) model._unreadableSavedText = std::move(text);
        return model;
    } catch (const std::exception& e) {
        Log::Exception(std::runtime_error(
            fmt::format("Saved model (settings key \"{}\" in {}) cannot be read, starting from a new one: {}",
                        kKey, store.FilePath().string(), Shorten(e.what(), kMaxReasonChars))));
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
    Log::Warning(
        fmt::format("Saved model: the text as it was saved is kept under the settings key \"{}\"", key));
    _unreadableSavedText.reset();
    return key;
}

} // namespace Game
