#pragma once
// The publisher's service layer. The game only tells it when a block of stages starts and when a
// game ends; it records both in the run log and in <analytics folder>/publisher.jsonl, which is
// all a local build needs (the publisher's own SDK would take these calls).
#include "platform/base/Current.h"
#include "platform/services/JsonLineSpool.h"

#include <filesystem>
#include <string_view>

namespace Engine {

class VTManager {
public:
    static constexpr std::string_view kSpoolName = "publisher.jsonl";

    explicit VTManager(const std::filesystem::path& analyticsFolder);

    static VTManager& Current() { return Engine::Current<VTManager>::Get(); }
    using Scope = Engine::Current<VTManager>::Scope;

    // `level` is the block number the player is in, from 1.
    void OnGameStarted(int level);
    void OnGameFinished(bool levelComplete, float score);

    const JsonLineSpool& Spool() const { return _spool; }

private:
    JsonLineSpool _spool;
};

} // namespace Engine
