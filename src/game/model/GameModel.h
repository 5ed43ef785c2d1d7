#pragma once
// The player's progress and the state shared by one run: the stage, the skin, tutorial and hint
// flags, the enemies gathered in the helicopter over a block, counters for analytics and the
// current level record. It is saved as JSON under the settings key "model", one member per field
// in declaration order (Level excepted) followed by IsChanged.
//
// Loading never stops the game. Text that cannot be read at all (not JSON, not an object, larger
// or nested deeper than any saved model) is logged as an exception and the player starts from a
// default model. A readable text whose fields hold values the game cannot use (a skin other than
// the two, a negative stage, a member of the wrong type) loses just those fields to their
// defaults, with a short warning each. Either way the text is kept, so that the initialise state
// can set it aside under a backup key before the first save writes over it.
#include "core/listeners/Observable.h"
#include "game/config/GameParam.h"
#include "game/config/Level.h"
#include "game/model/TutorialState.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class SettingsStore;
}

namespace Game {

class GameModel : public ::Core::Observable {
public:
    static constexpr std::string_view kKey = "model";
    // Texts not read in full are kept under kBackupKeyPrefix + the wall-clock milliseconds.
    static constexpr std::string_view kBackupKeyPrefix = "model.unreadable.";

    int EnemyEscapedInHelicopterDefault = 0;
    int EnemyEscapedInHelicopterTank = 0;
    float CurrentTimeScale = 0.0f;
    int LevelIndex = 0;
    bool IsEnemyParachutist = false;
    bool IsHitHintBarrel = false;
    bool IsHitHintBillBoard = false;
    bool IsHitHintCardBox = false;
    std::vector<TutorialState> CompletedStates;
    int CountTapArena = 0;
    int CountTapArenaMiniGame = 0;
    int CountTapParachutist = 0;
    float TimeStartMiniGame = 0.0f; // real seconds since start-up
    float StartArenaTime = 0.0f;    // game time
    Config::GameParam PlayerSkin = Config::GameParam::PlayerMenSet;
    Config::Level Level; // the current stage's record; never saved

    GameModel() = default;

    // The saved model from the current settings store, or a default one.
    static GameModel Load();
    // Fills a model from saved text; throws when the text is not a JSON object of a sane size and
    // depth. `fallbacks`, when given, receives how many fields fell back to their defaults.
    static GameModel FromJson(std::string_view text, int* fallbacks = nullptr);
    std::string ToJson() const;

    // Writes the model under "model" and flushes the store.
    void Save() const;
    // Remembers `scale` for the pause HUD and sets the engine's global time scale.
    void SetTimeScaleWithSave(float scale);
    // Start of an arena stage: tap counters to 0; at a block's first stage the helicopter holds
    // one plain enemy again. Neither reset saves or notifies.
    void Reset(float countLevels);
    // After a lost or restarted block.
    void Reset();
    // Seconds of game time since StartArenaTime.
    float GetArenaTime() const;

    // The saved text Load could not read in full, until it has been kept aside.
    const std::optional<std::string>& UnreadableSavedText() const { return _unreadableSavedText; }
    // Stores that text under a fresh backup key (flushed with the next save). Returns the key, or
    // nothing when there was no such text.
    std::optional<std::string> KeepUnreadableSavedText(Engine::SettingsStore& store);

private:
    std::optional<std::string> _unreadableSavedText;
};

} // namespace Game
