#pragma once

#include <string>
#include <vector>

#include "host/geom/Point3.h"

// Strict number parsing for the command line and OBJ files: the whole text must be a finite
// number, or parsing fails with a message naming what was expected.
namespace runner {

bool ParseFloat(const std::string& text, float& out);
bool ParseInt(const std::string& text, int& out);
// Three comma-separated numbers.
bool ParsePoint(const std::string& text, Point3& out);
std::vector<std::string> Split(const std::string& text, char sep);
// Shortest text that reads back to the same float.
std::string FormatFloat(float v);

}  // namespace runner
