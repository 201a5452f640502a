#pragma once

#include <string>

#include "shatter/api/IKXShatter.h"
#include "tools/sweep/Soup.h"

// Random settings within the ranges a user can reach, given to an engine.
namespace sweep {

struct Drawn {
    std::string text;         // the settings, for the report line
    bool keepsVolume = true;  // false when a stage may drop pieces on purpose
};

Drawn drawSettings(Kalvex::IKXShatter::ShatterHandle& h, const Soup& soup, Random& rng);

}  // namespace sweep
