// The benchmarks' own main: Google Benchmark's usual run and console output, then the performance
// goals, each figure beside its goal, with the ratios to the raw-Bullet runs taken from the same
// run. With no --benchmark_filter (or FOGSHOT_BENCH_PROCESS=1) it also times whole-process starts
// of the program, headless to its first frame; FOGSHOT_BENCH_WINDOW=1 adds the game in the window
// (offscreen, on cores 0 and 1, uncapped, the bot playing) at 540x960 and 1080x1920.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Keeps every run's real time per iteration, in microseconds, by benchmark name.
class RecordingReporter final : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal.
    RecordingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            // With repetitions, the median stands for the benchmark.
            if (run.run_type == Run::RT_Iteration) {
                microseconds.try_emplace(run.run_name.str(), seconds * 1e6);
            } else if (run.aggregate_name == "median") {
                microseconds[run.run_name.str()] = seconds * 1e6;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> microseconds;
};

std::string Program() {
    return FOGSHOT_PROGRAM;
}

// Median wall time of `runs` headless starts to the first frame, in milliseconds: the program
// spawned directly (no shell), its output thrown away, one data folder for all runs.
double ProcessStartMilliseconds(int runs) {
    std::string pattern = (std::filesystem::temp_directory_path() / "fogshot-start-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return -1.0;
    const std::string program = Program();
    std::vector<std::string> words = {program, "--headless", "--frames", "1", "--data-dir", pattern};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        auto start = std::chrono::steady_clock::now();
        pid_t child = 0;
        int status = 0;
        if (posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ) != 0 ||
            waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            break;
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    posix_spawn_file_actions_destroy(&actions);
    std::filesystem::remove_all(pattern);
    if (times.size() != static_cast<std::size_t>(runs)) return -1.0;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The --show-fps line the program prints at the end of a window run.
std::string WindowLine(const char* size) {
    std::string command =
        "FOGSHOT_UNCAPPED=1 SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy taskset -c 0,1 " + Program() +
        " --show-fps --autoplay --frames 600 --size " + size +
        " --data-dir \"$(mktemp -d)\" 2>&1 | grep ', uncapped: '";
    std::string line;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) line = buffer;
        pclose(pipe);
    }
    while (!line.empty() && line.back() == '\n') line.pop_back();
    return line.empty() ? "(no line: is taskset there?)" : line;
}

void Row(const char* figure, const std::string& value, const char* goal) {
    std::printf("  %-44s %-34s goal %s\n", figure, value.c_str(), goal);
}

std::string Ratio(const std::map<std::string, double>& us, const char* ours, const char* raw) {
    auto a = us.find(ours), b = us.find(raw);
    if (a == us.end() || b == us.end()) return "(not run)";
    char text[96];
    std::snprintf(text, sizeof text, "%.2f vs %.2f us raw = %.2fx", a->second, b->second,
                  a->second / b->second);
    return text;
}

std::string Micro(const std::map<std::string, double>& us, const char* name) {
    auto it = us.find(name);
    if (it == us.end()) return "(not run)";
    char text[64];
    if (it->second >= 10000.0) {
        std::snprintf(text, sizeof text, "%.1f ms", it->second / 1000.0);
    } else {
        std::snprintf(text, sizeof text, "%.1f us", it->second);
    }
    return text;
}

bool Enabled(const char* variable) {
    const char* value = std::getenv(variable);
    return value && std::string(value) == "1";
}

} // namespace

int main(int argc, char** argv) {
    bool filtered = false;
    for (int i = 1; i < argc; ++i) filtered |= std::string(argv[i]).starts_with("--benchmark_filter");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto& us = reporter.microseconds;
    std::printf("\nPerformance goals (this run):\n");
    Row("ray cast among 300 colliders / raw Bullet",
        Ratio(us, "PhysicsRaycastNearest", "RawBulletRaycastNearest"), "<= 1.15x");
    Row("the same after all bodies moved / raw Bullet",
        Ratio(us, "PhysicsRaycastAfterAllMoved", "RawBulletRaycastAfterAllMoved"), "<= 1.15x");
    Row("animated characters' physics step / raw",
        Ratio(us, "PhysicsStepAnimatedCharacters", "RawBulletStepAnimatedCharacters"), "<= 1.15x");
    Row("rag-doll step (centres at colliders)", Micro(us, "PhysicsStepRagdolls/0"),
        "(no raw-Bullet twin yet)");
    Row("start to first frame, in process", Micro(us, "BM_StartupToTheFirstFrame"), "(part of the next)");
    if (!filtered || Enabled("FOGSHOT_BENCH_PROCESS")) {
        char text[64];
        std::snprintf(text, sizeof text, "%.1f ms median of 21", ProcessStartMilliseconds(21));
        Row("whole-process start to first frame, headless", text, "<= 60 ms");
    }
    if (!Enabled("FOGSHOT_BENCH_WINDOW")) {
        Row("window at 540x960 and 1080x1920", "(FOGSHOT_BENCH_WINDOW=1 runs it)", ">= 60 and >= 30 fps");
    } else {
        std::printf("  window, goal >= 60 fps and <= 40 draw calls:\n    %s\n",
                    WindowLine("540x960").c_str());
        std::printf("  window, goal >= 30 fps:\n    %s\n", WindowLine("1080x1920").c_str());
    }
    return 0;
}
