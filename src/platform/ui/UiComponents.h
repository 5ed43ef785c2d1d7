#pragma once
// Registers the screen-space UI widgets (Canvas, RectTransform, Button, Text, Image, Slider,
// HorizontalLayoutGroup) with their scene fields, so HUDs can be written in scene files. Call once
// at start-up, before a scene is loaded; registering again is harmless.
namespace Engine {

void RegisterUiComponents();

} // namespace Engine
