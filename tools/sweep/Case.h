#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tools/checks/Judge.h"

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

// What a case is, said before the engine runs, so that a case that never ends is known.
using Announce = std::function<void(const std::string&)>;

struct CaseOptions {
    std::string piecesPath;  // where the pieces of a closed input are written, when given
    // How the pieces are judged: the causes, the tolerance and the edge rule; the case sets the
    // volume.
    checks::Expectation judge;
};

Outcome runCase(uint64_t seed, int index, const Announce& announce,
                const CaseOptions& options = {});

}  // namespace sweep
