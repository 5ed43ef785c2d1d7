// Animation data through the engine's AnimationLoader: every input is read both as a clip and as a
// controller (the two kinds fail fast on each other's text), with the controller's clips coming
// from the shipped assets/animations. What is taken is then sampled as an animator would: clip
// times before, inside and past the clip, every curve at each. AnimationDataError is the loader's
// answer to bad data.
#include "FuzzSupport.h"

#include "platform/animation/AnimationLoader.h"
#include "platform/base/DataError.h"

#include <limits>

namespace {

void SampleClip(const Engine::AnimationClip& clip, float speed) {
    const float length = clip.Length();
    for (float played : {-1.0f, 0.0f, length * 0.37f, length, length * 2.5f, 1e6f}) {
        const float time = clip.ClipTime(played * speed);
        for (const Engine::BoneCurve& curve : clip.Curves()) {
            (void)Engine::AnimationClip::Sample(curve.rotations, time);
            (void)Engine::AnimationClip::Sample(curve.positions, time);
        }
    }
}

Engine::AnimationLoader& Loader() {
    static Engine::AnimationLoader loader(FuzzSupport::AssetsRoot());
    return loader;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzSupport::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzSupport::Input([&] {
        const std::string_view text = FuzzSupport::Text(data, size);
        FuzzSupport::Expect<Engine::AnimationDataError, Engine::DataError>("AnimationLoader::ParseClip", [&] {
            auto clip = Engine::AnimationLoader::ParseClip(text, "fuzz", "animations/fuzz.json");
            SampleClip(*clip, 1.0f);
        });
        FuzzSupport::Expect<Engine::AnimationDataError, Engine::DataError>(
            "AnimationLoader::ParseController", [&] {
                auto controller = Loader().ParseController(text, "animations/controllers/fuzz.json");
                for (int i = 0; i < controller->StateCount(); ++i) {
                    const Engine::AnimatorState& state = controller->State(i);
                    if (state.next >= controller->StateCount())
                        FuzzSupport::Finding("state " + state.name +
                                             " moves on to a state that does not exist");
                    if (state.clip) SampleClip(*state.clip, state.speed);
                }
            });
    });
}
