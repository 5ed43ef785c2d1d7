#pragma once
// One hint in the scene: a blinking hand sign with a short title ("TAP TO SHOOT"), standing between
// the camera and what the player should tap. The hint module places it and sets its title; the
// position setters place the hint and then its title, which the screen margins keep near the middle
// of the screen (the middle 30 % of its width, and a band of its height that depends on the kind of
// target) so it never leaves the picture however far off the target stands.
//
// Scene data: "Hand" (the sign's sprite renderer, a child lowered so that its fingertip is at the
// hint's position) and "Title" (a text label on a child of its own).
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

#include <string>

namespace Engine {
class SpriteRenderer;
class TextLabel;
} // namespace Engine

namespace Game::Modules {

class HintView : public Engine::Component {
public:
    static constexpr float kTitleHeight = 0.3f;
    static constexpr float kScreenWidthOffset = 0.35f;
    static constexpr float kScreenHeightHelicopterOffset = 0.35f;
    static constexpr float kScreenHeightOffset = 0.15f;
    static constexpr float kParachutistTitleDrop = 0.5f;

    HintView();
    HintView(const HintView& other) = default;
    static void Describe(Engine::ComponentType<HintView>& t);

    // Each setter places the hint at the world position and then its title; each getter returns the
    // hint's world position.
    Engine::Vector3 PositionWithClampUnitY() const { return Position(); }
    void PositionWithClampUnitY(Engine::Vector3 value);
    Engine::Vector3 PositionWithClampHelicopterY() const { return Position(); }
    void PositionWithClampHelicopterY(Engine::Vector3 value);
    Engine::Vector3 PositionParachutist() const { return Position(); }
    void PositionParachutist(Engine::Vector3 value);
    Engine::Vector3 PositionMiniGame() const { return Position(); }
    void PositionMiniGame(Engine::Vector3 value);

    // Turns the hint across the view of a camera with these Euler angles.
    void LookAt(Engine::Vector3 euler);
    // The hand, fully opaque again.
    Engine::SpriteRenderer* GetSpriteRenderer();
    void SetTitle(std::string title);
    const std::string& Title() const;
    Engine::Vector3 TitlePosition() const;
    // Hint and title back to the world origin.
    void ResetPosition();
    // `value` raised by kTitleHeight, each coordinate held between the world points of the screen
    // margins (kScreenWidthOffset across, clampY up and down) at the horizontal distance from the
    // main camera to `value`.
    Engine::Vector3 SetClampForTitle(Engine::Vector3 value, float clampY) const;

private:
    Engine::Vector3 Position() const;
    void SetPosition(Engine::Vector3 value);
    void SetTitlePosition(Engine::Vector3 value);

    Engine::SpriteRenderer* _hand = nullptr;
    Engine::TextLabel* _title = nullptr;
};

} // namespace Game::Modules
