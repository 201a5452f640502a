#pragma once

#include <cstdint>
#include <string>

// One seeded case of the sweep: a mesh, perhaps damaged, and random settings through the
// engine's exported interface.
namespace sweep {

enum class Result {
    kSound,    // closed input, pieces checked and good
    kRan,      // damaged input, the engine finished
    kRefused,  // damaged input, the engine refused it with its message
    kFailed,   // closed input whose pieces are not sound, or refused
};

struct Outcome {
    Result result = Result::kFailed;
    std::string line;  // what the case was and what came of it
};

// With piecesPath, the pieces of a closed input are written there as an OBJ file.
Outcome runCase(uint64_t seed, int index, const std::string& piecesPath = {});

}  // namespace sweep
