#pragma once

#include <memory>
#include <set>
#include <vector>

#include "host/geom/BitArray.h"
#include "host/geom/Box3.h"
#include "host/geom/Interval.h"
#include "host/geom/Matrix3.h"
#include "host/geom/Point3.h"
#include "shatter/api/KXApi.h"
#include "shatter/api/KXExceptions.h"
#include "shatter/api/KXParamEvents.h"
#include "shatter/api/KXParamIds.h"

class Mesh;
class INode;
class Texmap;

namespace Kalvex::Shatter {
class KXShatter;  // opaque outside the library
}

// The library's exported interface: the only way a plug-in drives an engine.
namespace Kalvex::IKXShatter {

// Owns an engine; its deleter is the library's own, so the engine is freed where it was made.
using ShatterHandle = std::unique_ptr<Shatter::KXShatter, void (*)(Shatter::KXShatter*)>;

KX_SHATTER_API void Delete(Shatter::KXShatter* engine);
// An engine of the mesh with the defaults of a new application: general and fragment settings
// and the three stage switches; damage and cluster settings stay undefined.
KX_SHATTER_API ShatterHandle New(Mesh& mesh, TimeValue t, bool fragmentOn);
// A deep copy that shares nothing with its source.
KX_SHATTER_API ShatterHandle Clone(ShatterHandle& h);
// Runs the engine at t. valid must hold t (the caller passes its input's validity there); on
// success it becomes the result's validity, otherwise it is left as it was. Throws the
// engine's exceptions unchanged.
KX_SHATTER_API bool Modify(ShatterHandle& h, TimeValue t, Interval& valid);
// False while the engine has produced no output.
KX_SHATTER_API bool GetFinalMesh(ShatterHandle& h, Mesh& out);
// The pieces of the last run: their mesh, and one set of its faces per piece appended to groups.
// The groups and the mesh are handed out even when it answers false.
KX_SHATTER_API bool Explode(ShatterHandle& h, TimeValue t, bool glue, bool byElements, Mesh& out,
                            std::vector<BitArray>& groups);
KX_SHATTER_API void GetStatistics(ShatterHandle& h, TimeValue t, int& elements, int& fragments,
                                  int& clusters);
KX_SHATTER_API void InitAllParams(ShatterHandle& h, bool fragmentOn, bool damageOn,
                                  bool clustersOn);
KX_SHATTER_API void SetDefaultParams(ShatterHandle& h, bool fragmentOn, bool withDamage,
                                     bool withClusters);
KX_SHATTER_API int GetNumFragmentTypes();
KX_SHATTER_API int GetNumTetraTypes();
KX_SHATTER_API int GetNumVoroTypes();

// Each invalidation empties exactly the intervals it names, never those of another stage.
namespace IKXInput {
KX_SHATTER_API bool SetMesh(ShatterHandle& h, Mesh& mesh);
KX_SHATTER_API bool IsValid(ShatterHandle& h, TimeValue t);
KX_SHATTER_API void InvalidateInput(ShatterHandle& h);
}  // namespace IKXInput

namespace IKXLattice {
// The cascade to the elements, slice and material is forced unless the lattice is Voronoi.
KX_SHATTER_API void InvalidateVerts(ShatterHandle& h, bool cascade);
KX_SHATTER_API void InvalidateElements(ShatterHandle& h);

// What the last run left in the lattice, in the lattice's own coordinates.
KX_SHATTER_API int GetType(ShatterHandle& h);
KX_SHATTER_API int GetSubType(ShatterHandle& h);
// Tetrahedral: the stretch factors; Voronoi: their reciprocals; otherwise (1, 1, 1).
KX_SHATTER_API Point3 GetStretch(ShatterHandle& h);
KX_SHATTER_API Point3 GetWidth(ShatterHandle& h);
KX_SHATTER_API Box3 GetVertBox(ShatterHandle& h);
KX_SHATTER_API Box3 GetInputMeshBox(ShatterHandle& h);
// The outer sides of the tetrahedral grid.
KX_SHATTER_API int GetNumTetraCells(ShatterHandle& h);
KX_SHATTER_API int GetNumVoroCells(ShatterHandle& h);
KX_SHATTER_API int GetNumVoroPoints(ShatterHandle& h);
// -1 for an index out of range or a removed cell.
KX_SHATTER_API int GetNumVorocellSides(ShatterHandle& h, int cell);
KX_SHATTER_API Point3 GetVoroPoint(ShatterHandle& h, int i);
KX_SHATTER_API bool GetVoroPoints(ShatterHandle& h, std::vector<Point3>& points);
// The polygon of one side of a cell, at its seed.
KX_SHATTER_API bool GetVorocellPoints(ShatterHandle& h, int cell, int side,
                                      std::vector<Point3>& points);
// The closed outline of one outer side of the tetrahedral grid, stretched.
KX_SHATTER_API bool GetTetracellPoints(ShatterHandle& h, int cell, std::vector<Point3>& points);
}  // namespace IKXLattice

namespace IKXFragment {
// The element that produced a face of the output mesh; -1 when there is none.
KX_SHATTER_API int GetElementFromFace(ShatterHandle& h, int face);
KX_SHATTER_API void InvalidateFrVertices(ShatterHandle& h, bool cascade);
KX_SHATTER_API void InvalidateFrElements(ShatterHandle& h);
KX_SHATTER_API void InvalidateFrSlice(ShatterHandle& h);
KX_SHATTER_API void InvalidateFrMaterial(ShatterHandle& h);
}  // namespace IKXFragment

namespace IKXDamage {
KX_SHATTER_API void InitDamageParams(ShatterHandle& h, bool damageOn);
KX_SHATTER_API void InvalidateDmAll(ShatterHandle& h);
KX_SHATTER_API void InvalidateDmTotal(ShatterHandle& h);
KX_SHATTER_API void InvalidateDmInner(ShatterHandle& h);
KX_SHATTER_API void InvalidateDmRandom(ShatterHandle& h);
KX_SHATTER_API void InvalidateDmBySize(ShatterHandle& h);
KX_SHATTER_API void InvalidateDmScratches(ShatterHandle& h);
KX_SHATTER_API void InvalidateDmChunks(ShatterHandle& h);
KX_SHATTER_API void InvalidateDmNoise(ShatterHandle& h);
KX_SHATTER_API void InvalidateDmMaterial(ShatterHandle& h);
KX_SHATTER_API void InvalidateDmSTR(ShatterHandle& h);
}  // namespace IKXDamage

namespace IKXCluster {
KX_SHATTER_API void InitClusterParams(ShatterHandle& h, bool clustersOn);
KX_SHATTER_API void InvalidateClAll(ShatterHandle& h);
KX_SHATTER_API void InvalidateClColor(ShatterHandle& h);
KX_SHATTER_API void InvalidateClMaterial(ShatterHandle& h);
KX_SHATTER_API void InvalidateClSTR(ShatterHandle& h);
KX_SHATTER_API void RestoreDebris(ShatterHandle& h);
// Deletes the debris pieces of the clustered mesh; always true.
KX_SHATTER_API bool RemoveDebris(ShatterHandle& h, TimeValue t);
// The centres of the point-cloud clusters in the level's own frame; false, leaving points as they
// are, while there is no point-cloud level.
KX_SHATTER_API bool GetPCloud(ShatterHandle& h, std::vector<Point3>& points);
}  // namespace IKXCluster

namespace IKXMesh {
// Makes the next run map the inner faces again; nothing while the output is the input.
KX_SHATTER_API void InvalidateUVWMapping(ShatterHandle& h);
// Gives the output the input's normals again (on) or drops them (off); for the damage and
// cluster outputs the base mesh is changed and the next run finishes it again. False while
// the output is the input.
KX_SHATTER_API bool RestoreVNormals(ShatterHandle& h, bool on);
}  // namespace IKXMesh

// The engine's parameters by id, for T = int, float, Point3, Matrix3, INode* and Texmap*. Reading
// at a time outside a value's validity asks the installed handler for it.
namespace IKXParams {
template <class T>
KX_SHATTER_API void getCount(ShatterHandle& h, int id, int& count);
template <class T>
KX_SHATTER_API void setCount(ShatterHandle& h, int id, int count);
template <class T>
KX_SHATTER_API void getParam(ShatterHandle& h, int id, TimeValue t, T& value, Interval& valid,
                             int index);
template <class T>
KX_SHATTER_API void setParam(ShatterHandle& h, int id, TimeValue t, const T& value, Interval& valid,
                             int index);
template <class T>
KX_SHATTER_API void getValidInterval(ShatterHandle& h, int id, Interval& valid);
template <class T>
KX_SHATTER_API void setValidInterval(ShatterHandle& h, int id, const Interval& valid);
KX_SHATTER_API void enableSavingParamsChanges(ShatterHandle& h, bool on);
KX_SHATTER_API void flushLastParamsChanges(ShatterHandle& h, std::set<int>& changed);
KX_SHATTER_API void setExternalFunc(ShatterHandle& h, Shatter::ParamEventHandler fn);
KX_SHATTER_API void setExternalHandler(ShatterHandle& h, Shatter::ParamEventHandler fn, void* user);
}  // namespace IKXParams

}  // namespace Kalvex::IKXShatter
