#pragma once
// A tinted picture filling its rectangle: a named sprite, or a render texture (a camera's
// off-screen target) when one is set. A filled image shows only part of itself, `fillAmount` of
// the way: horizontally or vertically from the fill origin, or radially around the centre.
#include "platform/math/Ray.h"
#include "platform/ui/Graphic.h"

#include <memory>
#include <string>

namespace Engine {

class RenderTexture;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
public:
    Image() = default;
    Image(const Image& other) = default;
    static void Describe(ComponentType<Image>& t);

    const std::string& Sprite() const { return _sprite; }
    void SetSprite(std::string name) { _sprite = std::move(name); }
    const std::shared_ptr<RenderTexture>& Texture() const { return _texture; }
    void SetTexture(std::shared_ptr<RenderTexture> texture) { _texture = std::move(texture); }

    ImageType Type() const { return _type; }
    void SetType(ImageType type) { _type = type; }
    FillMethod Method() const { return _fillMethod; }
    void SetFillMethod(FillMethod method) { _fillMethod = method; }
    // 0..1, clamped.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);
    // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
    // Radial: 0 starts at the bottom, 1 left, 2 top, 3 right.
    int FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int origin) { _fillOrigin = origin; }
    bool FillClockwise() const { return _fillClockwise; }
    void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }

    // The part shown, in screen pixels, for simple images and linear fills; a radial fill shows
    // the whole rectangle's bounds (the renderer cuts the sector).
    Rect VisibleScreenRect() const;

private:
    std::string _sprite;
    std::shared_ptr<RenderTexture> _texture;
    ImageType _type = ImageType::Simple;
    FillMethod _fillMethod = FillMethod::Horizontal;
    float _fillAmount = 1.0f;
    int _fillOrigin = 0;
    bool _fillClockwise = true;
};

} // namespace Engine
