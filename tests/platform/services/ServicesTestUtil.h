#pragma once
// Fixtures of the service tests: a temporary folder, a log capture, an environment variable set
// for one scope, and the JSON lines of a spool.
#include "platform/log/Log.h"
#include "support/TestFiles.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace ServicesTest {

using TestSupport::LogCapture;
using TestSupport::ReadFile;
using TestSupport::ScopedEnv;
using TestSupport::TempDir;

inline std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

} // namespace ServicesTest
