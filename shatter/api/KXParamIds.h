/*
 * Gives each engine setting a fixed integer, the kind of id a ParamEventHandler receives and an
 * InvalidParamException carries. The numbers run without gaps in four blocks, 1 to 19, 10001 to
 * 10040, 20001 to 20031 and 30001 to 30028, so id / 10000 tells the block: 19 gives 0, 20031 gives
 * 2. No number is used twice, and a duplicate would still compile. All are positive, so
 * kParamEventNoId, which is -1, cannot be mistaken for one. The values are compiled into whatever
 * includes them, so a renumbering takes effect in a module only once it is rebuilt.
 */
#pragma once

namespace Kalvex::Shatter {

// The engine's parameter ids: general settings, then fragment and lattice, damage and cluster
// settings. Their types and defaults are the table in ParamDefaults.cpp.

// General.
inline constexpr int kParamObjectTM = 1;
inline constexpr int kParamAbsErr = 2;
inline constexpr int kParamRelativeError = 3;
// Not the same setting as kParamMapGizmoTM, which is 30004 and belongs to the cluster block.
inline constexpr int kParamMappingGizmoTM = 4;
// Ids and event codes are both plain int and overlap: 5 is also kParamEventDefined. Swapping the
// first two arguments of a ParamEventHandler call therefore compiles without complaint.
inline constexpr int kParamMeshPreShatter = 5;
inline constexpr int kParamMeshPreWeld = 6;
inline constexpr int kParamMeshPreWeldThreshold = 7;
inline constexpr int kParamMeshPreCap = 8;
inline constexpr int kParamMeshGlue = 9;
inline constexpr int kParamMeshRelax = 10;
inline constexpr int kParamTesselate = 11;
inline constexpr int kParamMeshMapScale = 12;
inline constexpr int kParamPreserveNormals = 13;
inline constexpr int kParamMeshDeleteCollinear = 14;
inline constexpr int kParamMeshMaxPrecision = 15;
inline constexpr int kParamMeshMaterialId = 16;
// Numbered apart from kParamMeshGlue (9), and distinct from kParamMeshPreWeldThreshold (7).
inline constexpr int kParamGlueWeldThreshold = 17;
// 18 and 19 are taken like any other id, so the next free general number is 20.
inline constexpr int kParamSpareInt18 = 18;
inline constexpr int kParamSpareInt19 = 19;

// Fragment and lattice.
inline constexpr int kParamFragmentGo = 10001;
inline constexpr int kParamFragmentType = 10002;
inline constexpr int kParamLatticeGizmoTM = 10003;
inline constexpr int kParamInputBoxSize = 10004;
inline constexpr int kParamInputTM = 10005;
// Each of the three later blocks has a seed id of its own: this one, kParamDamageOptSeed (20017)
// and kParamClustersSeed (30018).
inline constexpr int kParamFragmentSeed = 10006;
inline constexpr int kParamMaxTetAmount = 10007;
inline constexpr int kParamFragmentStretching = 10008;
inline constexpr int kParamTetraType = 10009;
inline constexpr int kParamNumCubes = 10010;
inline constexpr int kParamFragmentDensity = 10011;
inline constexpr int kParamOffset = 10012;
inline constexpr int kParamNoiseScale = 10013;
inline constexpr int kParamVoronoiType = 10014;
inline constexpr int kParamVoronoiUniNum = 10015;
inline constexpr int kParamVoronoiUniNoise = 10016;
inline constexpr int kParamVoronoiIrrNum = 10017;
inline constexpr int kParamVoronoiIrrNoiseType = 10018;
inline constexpr int kParamVoronoiIrrNoiseFrequence = 10019;
inline constexpr int kParamVoronoiIrrNoiseLow = 10020;
inline constexpr int kParamVoronoiIrrNoiseHigh = 10021;
inline constexpr int kParamVoronoiIrrNoiseRoughness = 10022;
inline constexpr int kParamVoronoiRadRadius = 10023;
inline constexpr int kParamVoronoiRadDivergence = 10024;
inline constexpr int kParamVoronoiRadRestrictToPlane = 10025;
inline constexpr int kParamVoronoiRadRingsCount = 10026;
inline constexpr int kParamVoronoiRadRingsFocus = 10027;
inline constexpr int kParamVoronoiRadRingsStrength = 10028;
// Differs by one word from kParamVoronoiRadRaysRandom, which is 10031; the rings ids are 10026 to
// 10029 and the rays ids 10030 to 10032.
inline constexpr int kParamVoronoiRadRingsRandom = 10029;
inline constexpr int kParamVoronoiRadRaysCount = 10030;
inline constexpr int kParamVoronoiRadRaysRandom = 10031;
inline constexpr int kParamVoronoiRadRaysTwist = 10032;
inline constexpr int kParamVoronoiCustomPoints = 10033;
inline constexpr int kParamVoronoiObjectObjList = 10034;
inline constexpr int kParamVoronoiObjectPercentage = 10035;
inline constexpr int kParamVoronoiObjectSplineStep = 10036;
inline constexpr int kParamVoronoiObjectSplineLimit = 10037;
inline constexpr int kParamVoronoiObjectDivergence = 10038;
// Numbered after the whole block, away from the other VoronoiIrr ids at 10017 to 10022, so a range
// test over those six misses it. A new id likewise goes at the end, from 10041, because inserting
// one in its group would shift the numbers after it.
inline constexpr int kParamVoronoiIrrBias = 10039;
inline constexpr int kParamVoronoiCustomBias = 10040;

// Damage.
inline constexpr int kParamDamageGo = 20001;
inline constexpr int kParamDamageGizmoTM = 20002;
inline constexpr int kParamDamageAllInner = 20003;
inline constexpr int kParamDamageRandom = 20004;
inline constexpr int kParamDamageBySize = 20005;
inline constexpr int kParamDamageScrCount = 20006;
inline constexpr int kParamDamageScrLength = 20007;
inline constexpr int kParamDamageScrWidth = 20008;
inline constexpr int kParamDamageScrBend = 20009;
inline constexpr int kParamDamageScrVar = 20010;
inline constexpr int kParamDamageScrOnlySurf = 20011;
inline constexpr int kParamDamageChnkCount = 20012;
inline constexpr int kParamDamageChnkSize = 20013;
inline constexpr int kParamDamageChnkVar = 20014;
inline constexpr int kParamDamageChnkOnlySurf = 20015;
inline constexpr int kParamDamageOptInv = 20016;
inline constexpr int kParamDamageOptSeed = 20017;
inline constexpr int kParamDamageOptMinTets = 20018;
inline constexpr int kParamDamageOptInvertGizmo = 20019;
inline constexpr int kParamDamageNoiseFrequence = 20020;
inline constexpr int kParamDamageNoiseLow = 20021;
inline constexpr int kParamDamageNoiseHigh = 20022;
inline constexpr int kParamDamageNoiseGain = 20023;
inline constexpr int kParamDamageNoiseType = 20024;
// The noise ids run from 20020 to 20031 with this one in their midst, whereas the Scr and Chnk
// groups end with their OnlySurf id.
inline constexpr int kParamDamageNoiseOnlySurf = 20025;
inline constexpr int kParamDamageNoiseOctaves = 20026;
inline constexpr int kParamDamageNoiseLacunarity = 20027;
inline constexpr int kParamDamageNoiseFractalType = 20028;
inline constexpr int kParamDamageNoiseInterpType = 20029;
inline constexpr int kParamDamageNoiseDistanceType = 20030;
inline constexpr int kParamDamageNoiseReturnType = 20031;

// Clusters.
inline constexpr int kParamClustersGo = 30001;
inline constexpr int kParamClustersGizmoTM = 30002;
// This id and the next lack the Clusters prefix but lie in the cluster block, so pick out cluster
// settings by number and not by name.
inline constexpr int kParamCenterGizmoTM = 30003;
inline constexpr int kParamMapGizmoTM = 30004;
inline constexpr int kParamClustersByTextureMapEnable = 30005;
inline constexpr int kParamClustersByTextureMap = 30006;
inline constexpr int kParamClustersByTextureMapTile = 30007;
inline constexpr int kParamClustersByTextureMapThreshold = 30008;
inline constexpr int kParamClustersByTextureMapBlackAsDebris = 30009;
inline constexpr int kParamClustersByRadialCount = 30010;
inline constexpr int kParamClustersByHalfCount = 30011;
inline constexpr int kParamClustersVarByHalf = 30012;
inline constexpr int kParamClustersByPcloudCount = 30013;
inline constexpr int kParamClustersChaos = 30014;
inline constexpr int kParamClustersNoiseScale = 30015;
inline constexpr int kParamClustersNoiseStrength = 30016;
inline constexpr int kParamClustersBias = 30017;
inline constexpr int kParamClustersSeed = 30018;
inline constexpr int kParamClustersUseDamage = 30019;
inline constexpr int kParamClustersSingleAmount = 30020;
inline constexpr int kParamClustersSingleLayersCount = 30021;
inline constexpr int kParamClustersSingleTessellate = 30022;
inline constexpr int kParamClustersSingleScale = 30023;
inline constexpr int kParamClustersSingleRemove = 30024;
inline constexpr int kParamClustersCrumbMin = 30025;
inline constexpr int kParamClustersCrumbMax = 30026;
inline constexpr int kParamClustersPreviewScale = 30027;
inline constexpr int kParamClustersPreviewColor = 30028;

}  // namespace Kalvex::Shatter
