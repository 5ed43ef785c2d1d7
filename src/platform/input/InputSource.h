#pragma once
// Where input comes from: the window's event queue in a windowed run, a script or a bot headless.
// Input::BeginFrame polls its source once at the start of every frame; the source pushes whatever
// happened since the last poll through Input's event calls, in the order it happened.
namespace Engine {

class Input;

class InputSource {
public:
    virtual ~InputSource() = default;
    virtual void Poll(Input& input) = 0;
};

} // namespace Engine
