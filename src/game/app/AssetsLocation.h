#pragma once
// Where the program finds its shipped assets, whichever folder it is started from. In this order:
// the folder --assets names; FOGSHOT_ASSETS (tests and tools point it at a checkout); the installed
// layout beside the program (<prefix>/bin/fogshot reads <prefix>/share/fogshot/assets); the
// checkout the program was built from. The current folder is not searched: an `assets` folder
// there need not be this game's. The last two are taken only if they hold the main scene, so a
// removed install or a moved checkout falls through to the next place.
#include <filesystem>
#include <string>

namespace Game {

struct AssetsSearch {
    std::string explicitDir;          // --assets
    std::string environmentDir;       // FOGSHOT_ASSETS
    std::filesystem::path executable; // the running program; empty when unknown
    std::filesystem::path installed;  // the installed assets, relative to the program's folder
    std::filesystem::path buildTree;  // the checkout's assets, as the build knew them
};

// The assets folder to use. Throws Engine::DataError naming the places it looked when none fits.
std::filesystem::path FindAssets(const AssetsSearch& search);

// The running program (from /proc/self/exe); empty when it cannot be read.
std::filesystem::path RunningExecutable();

} // namespace Game
