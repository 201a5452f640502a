#pragma once

#include <string>

#include "host/params/IParamBlock2.h"

namespace runner {

// Sets a parameter from its command-line text: numbers (angles in degrees, percentages in
// percent), x,y,z points, x,y,z;x,y,z point tables, node names with commas, texts. Throws
// StepError for a value of the wrong form or outside the parameter's range.
void SetParamFromText(IParamBlock2& block, const ParamDef& def, const std::string& text,
                      TimeValue t);

// One --list line: name, type, value, range.
std::string DescribeParam(IParamBlock2& block, const ParamDef& def, TimeValue t);

}  // namespace runner
