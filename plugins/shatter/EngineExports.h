#pragma once

#include <vector>

#include "host/geom/BitArray.h"
#include "shatter/api/IKXShatter.h"

class INode;

// Exports of the library that a library built before them does not have. They are bound weakly:
// against such a library their address is null, and the callers say so instead of calling.
namespace Kalvex::IKXShatter {

__attribute__((weak)) bool Modify(ShatterHandle& h, TimeValue t, Interval& valid);
__attribute__((weak)) bool Explode(ShatterHandle& h, TimeValue t, bool glue, bool byElements,
                                   Mesh& out, std::vector<BitArray>& groups);

namespace IKXCluster {
__attribute__((weak)) bool RemoveDebris(ShatterHandle& h, TimeValue t);
__attribute__((weak)) bool GetPCloud(ShatterHandle& h, std::vector<Point3>& points);
}  // namespace IKXCluster

namespace IKXMesh {
__attribute__((weak)) bool RestoreVNormals(ShatterHandle& h, bool on);
}  // namespace IKXMesh

namespace IKXParams {
template <>
__attribute__((weak)) void setCount<INode*>(ShatterHandle& h, int id, int count);
template <>
__attribute__((weak)) void setParam<INode*>(ShatterHandle& h, int id, TimeValue t,
                                            INode* const& value, Interval& valid, int index);
}  // namespace IKXParams

}  // namespace Kalvex::IKXShatter

// The text the prompt line shows when the library cannot run the pipeline.
inline constexpr const MCHAR* kMsgNoPipeline = L"Kalvex: the fracture library cannot run stages";
