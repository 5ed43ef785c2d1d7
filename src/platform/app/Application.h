#pragma once
// Application settings the game asks for and the window runner honours: target frame rate,
// vertical sync and whether the game keeps running while its window is in the background.
namespace Engine {

class Application {
public:
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // 0: no vertical sync, 1: every vertical blank.
    static int VSyncCount();
    static void SetVSyncCount(int count);
    static bool RunInBackground();
    static void SetRunInBackground(bool run);
    // Asks the runner to end the run after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuit();
};

} // namespace Engine
