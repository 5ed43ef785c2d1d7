#pragma once
// The program's version: the project's (CMake's project version) and, for a build from a git
// checkout, the revision it was built from, with "modified" when the checkout had uncommitted
// changes. A build from a source tree without git (a tarball) has the project's version alone.
//
//   "0.1 (git 1a2b3c4)", "0.1 (git 1a2b3c4, modified)", "0.1"
#include <string>

namespace Game {

std::string VersionText();

} // namespace Game
