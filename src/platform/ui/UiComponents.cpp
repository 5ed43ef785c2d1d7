/*
 * Ties the names used in scene files to the private members of the UI components. Each Describe
 * function lists a type's fields, the names of its enum values and, where a value needs a check or
 * a conversion, a custom reader. RegisterUiComponents hands these functions to the
 * ComponentRegistry under the component names, and has to run before a scene that uses those names
 * is loaded. The fields are bound to the members themselves, so the components' setters and their
 * side effects are not involved.
 */
#include "platform/ui/UiComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/scene/SceneValue.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace Engine {

// Describes a plain struct rather than a component; Button::Describe passes it along with its
// Colors field, so the three colours are read as a nested group.
void ButtonColors::Describe(FieldList<ButtonColors>& t) {
    t.Field("Normal", &ButtonColors::normal)
        .Field("Pressed", &ButtonColors::pressed)
        .Field("Disabled", &ButtonColors::disabled);
}

void Button::Describe(ComponentType<Button>& t) {
    t.Field("Interactable", &Button::_interactable)
        .Field("TargetGraphic", &Button::_targetGraphic)
        .Optional() // the button's own graphic
        .Field("Colors", &Button::_colors, &ButtonColors::Describe);
}

// Graphic is not registered as a component here. Image and Text take these two fields in through
// Inherit, so a field added here appears in both.
void Graphic::Describe(FieldList<Graphic>& t) {
    t.Field("Color", &Graphic::_color).Field("RaycastTarget", &Graphic::_raycastTarget);
}

void Image::Describe(ComponentType<Image>& t) {
    t.Inherit(&Graphic::Describe)
        .Field("Sprite", &Image::_sprite)
        .Field("Type", &Image::_type)
        .Field("FillMethod", &Image::_fillMethod)
        .Custom("FillAmount",
                [](Image& image, const SceneValue& value) {
                    float amount = value.AsFloat();
                    // Both ends are allowed: 0 and 1 pass, while 1.2 or -0.1 is reported through
                    // the scene value.
                    if (amount < 0.0f || amount > 1.0f) value.Fail("a fill amount lies in 0..1");
                    image._fillAmount = amount;
                })
        .Field("FillOrigin", &Image::_fillOrigin)
        .Field("FillClockwise", &Image::_fillClockwise)
        .Enum<ImageType>({{"Simple", ImageType::Simple}, {"Filled", ImageType::Filled}})
        .Enum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                           {"Vertical", FillMethod::Vertical},
                           {"Radial360", FillMethod::Radial360}});
}

// The enum table has to name every TextAnchor a scene file may use; a new enumerator needs an
// entry here too.
void Text::Describe(ComponentType<Text>& t) {
    t.Inherit(&Graphic::Describe)
        .Field("Text", &Text::_text)
        .Field("FontSize", &Text::_fontSize)
        .Field("Alignment", &Text::_alignment)
        .Field("Bold", &Text::_bold)
        .Enum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                           {"UpperCenter", TextAnchor::UpperCenter},
                           {"UpperRight", TextAnchor::UpperRight},
                           {"MiddleLeft", TextAnchor::MiddleLeft},
                           {"MiddleCenter", TextAnchor::MiddleCenter},
                           {"MiddleRight", TextAnchor::MiddleRight},
                           {"LowerLeft", TextAnchor::LowerLeft},
                           {"LowerCenter", TextAnchor::LowerCenter},
                           {"LowerRight", TextAnchor::LowerRight}});
}

// Nothing is clamped while the fields are read, so their order does not matter. A Value of 8 may
// come before a MaxValue of 10, where SetValue would cut it to the default maximum of 1.
void Slider::Describe(ComponentType<Slider>& t) {
    t.Field("Value", &Slider::_value)
        .Field("MinValue", &Slider::_min)
        .Field("MaxValue", &Slider::_max)
        .Field("WholeNumbers", &Slider::_wholeNumbers)
        .Field("Direction", &Slider::_direction)
        .Field("FillRect", &Slider::_fillRect)
        .Enum<SliderDirection>(
            {{"LeftToRight", SliderDirection::LeftToRight}, {"BottomToTop", SliderDirection::BottomToTop}});
}

void Canvas::Describe(ComponentType<Canvas>& t) {
    t.Field("ScaleMode", &Canvas::_scaleMode)
        .Custom("ReferenceResolution",
                [](Canvas& canvas, const SceneValue& value) {
                    Vector2 size = value.AsVector2();
                    // Zero is refused along with negative sizes, on either axis: 1920 by 0 fails.
                    if (size.x <= 0.0f || size.y <= 0.0f) value.Fail("a reference resolution is positive");
                    canvas._referenceResolution = size;
                })
        .Field("MatchWidthOrHeight", &Canvas::_match)
        .Custom("ConstantScaleFactor",
                [](Canvas& canvas, const SceneValue& value) {
                    float factor = value.AsFloat();
                    // The factor has to be above zero; 0.5 passes, 0 does not.
                    if (factor <= 0.0f) value.Fail("a scale factor is positive");
                    canvas._constantScale = factor;
                })
        .Field("SortingOrder", &Canvas::_sortingOrder)
        .Enum<CanvasScaleMode>({{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
                                {"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}});
}

void RectTransform::Describe(ComponentType<RectTransform>& t) {
    t.Field("AnchorMin", &RectTransform::_anchorMin)
        .Field("AnchorMax", &RectTransform::_anchorMax)
        .Field("Pivot", &RectTransform::_pivot)
        .Field("SizeDelta", &RectTransform::_sizeDelta)
        // Not laid out yet while loading: the applied anchor is still the origin.
        .Custom("AnchoredPosition", [](RectTransform& rect, const SceneValue& value) {
            Vector2 position = value.AsVector2();
            Transform& transform = rect.GetTransform();
            // Writes the transform directly instead of calling SetAnchoredPosition, which would
            // start a layout in the middle of loading. With the applied anchor at the origin, (30,
            // -20) becomes the local x and y as it stands; if the first layout then finds the
            // anchor point at (100, 0), it moves the object to (130, -20) and the anchored
            // position still reads (30, -20). The local z is kept.
            transform.SetLocalPosition({rect._appliedAnchor.x + position.x,
                                        rect._appliedAnchor.y + position.y, transform.LocalPosition().z});
        });
}

// The string is the name a scene file has to use for the component. A new widget needs both a
// Describe function and a line here.
void RegisterUiComponents() {
    ComponentRegistry::Register<Canvas>("Canvas", &Canvas::Describe);
    ComponentRegistry::Register<RectTransform>("RectTransform", &RectTransform::Describe);
    ComponentRegistry::Register<Button>("Button", &Button::Describe);
    ComponentRegistry::Register<Text>("Text", &Text::Describe);
    ComponentRegistry::Register<Image>("Image", &Image::Describe);
    ComponentRegistry::Register<Slider>("Slider", &Slider::Describe);
    ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup",
                                                       &HorizontalLayoutGroup::Describe);
}

} // namespace Engine
