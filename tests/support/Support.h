#pragma once

// Shape builders and checks shared by the test programs.
#include "tests/support/Checks.h"
#include "tests/support/HostShapes.h"
#include "tests/support/Shapes.h"
