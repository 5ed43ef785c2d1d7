#pragma once
// Small fixtures of the storage tests: a temporary folder removed at the end, and a capture of
// the run log.
#include "platform/log/Log.h"
#include "support/TestFiles.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace StorageTest {

using TestSupport::LogCapture;
using TestSupport::ReadFile;
using TestSupport::TempDir;
using TestSupport::WriteFile;

} // namespace StorageTest
