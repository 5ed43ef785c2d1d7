#pragma once
// Kill announcements in the arena: "Headshot" over an enemy killed by a head or hat hit, and for
// quick series of kills "DOUBLE KILL", "TRIPLE KILL" and "RAMPAGE" (four and more), each series text
// replacing the one before. A series is open while kills follow each other within CountKillTimer
// seconds of game time; each kill, or each explosion with the number it killed, extends it. Series
// texts are reported to analytics with the stage number.
#include "core/modules/Module.h"
#include "platform/math/Vector3.h"

#include <string_view>
#include <vector>

namespace Game {
class GameManager;
}
namespace Game::Config {
class GameConfig;
}
namespace Game::Managers::Analytic {
class AnalyticManager;
}

namespace Game::Modules {

class MessageModule : public Level::Module<> {
public:
    static constexpr std::string_view kRampageText = "RAMPAGE";
    static constexpr std::string_view kDoubleKillText = "DOUBLE KILL";
    static constexpr std::string_view kTripleKillText = "TRIPLE KILL";
    static constexpr std::string_view kFirstHeadshotText = "Headshot";
    // Floating text styles (assets/text/styles.json, by position).
    static constexpr int kHeadshotStyle = 7;
    static constexpr int kDoubleKillStyle = 6;
    static constexpr int kTripleKillStyle = 5;
    static constexpr int kRampageStyle = 4;

    MessageModule();
    ~MessageModule() override;

    void Initialize() override;
    void Dispose() override;

    void EnemyKill(Engine::Vector3 position, bool isHeadshot);
    void EnemiesKill(Engine::Vector3 position, int count);
    // Clears the series texts; headshots stay.
    void TextDispouse();

    int KillCount() const { return _killCount; }

protected:
    void Injections(Injection::Fields& fields) override;

private:
    GameManager* _gameManager = nullptr;
    Config::GameConfig* _config = nullptr;
    Managers::Analytic::AnalyticManager* _analyticManager = nullptr;
    int _killCount = 0;
    float _timerToNextKill = 0.0f;
    float _killTimer = 0.0f;
    std::vector<int> _textStyles;
    bool _subscribed = false;
};

} // namespace Game::Modules
