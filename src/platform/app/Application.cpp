/*
 * Keeps one set of application settings for the whole process behind static accessors. Setters
 * store the value as given and nothing here acts on it; a quit request stays raised until
 * ClearQuit().
 */
#include "platform/app/Application.h"

namespace Engine {
namespace {
struct Settings {
    int targetFrameRate = -1;
    int vSyncCount = 1;
    bool runInBackground = false;
    bool quit = false;
};
Settings& Get() {
    // Built on the first call, so it is ready even for code that runs during static
    // initialization.
    static Settings settings;
    return settings;
}
} // namespace

int Application::TargetFrameRate() { return Get().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) { Get().targetFrameRate = framesPerSecond; }
int Application::VSyncCount() { return Get().vSyncCount; }
void Application::SetVSyncCount(int count) { Get().vSyncCount = count; }
bool Application::RunInBackground() { return Get().runInBackground; }
void Application::SetRunInBackground(bool run) { Get().runInBackground = run; }
void Application::Quit() { Get().quit = true; }
bool Application::QuitRequested() { return Get().quit; }
void Application::ClearQuit() { Get().quit = false; }

} // namespace Engine
