#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "host/bitmap/Bitmap.h"
#include "host/geom/BitArray.h"
#include "host/mesh/Mesh.h"
#include "host/mesh/MeshAdjacency.h"

namespace trace {

// Stage bits of the dirty word, in the order the stages run. A mask always runs from bit 0 up
// to one stage's bit, so a dirty stage implies every later one.
inline constexpr uint32_t kTraceStageSelect = 0x1;
inline constexpr uint32_t kTraceStageRefresh = 0x2;
inline constexpr uint32_t kTraceStageOutput = 0x4;
inline constexpr uint32_t kTraceStageOffset = 0x8;
inline constexpr uint32_t kTraceStageShell = 0x10;
inline constexpr uint32_t kTraceStageExtend = 0x20;
inline constexpr uint32_t kTraceStageOptimize = 0x40;
inline constexpr uint32_t kTraceStageFracture = 0x80;
inline constexpr uint32_t kTraceStageRelax = 0x100;
inline constexpr uint32_t kTraceStageClassify = 0x200;
inline constexpr uint32_t kTraceStageSample = 0x400;
inline constexpr uint32_t kTraceStagesAll = 0xFFF;

// Everything from a stage to the end of the chain.
constexpr uint32_t fromStage(uint32_t stage) {
    return stage | (stage - 1);
}

// Material ids while building: the grid's two regions, the extension strips by side, and the
// shell's backs and walls.
inline constexpr int kMatInterior = 0;
inline constexpr int kMatExterior = 1;
inline constexpr int kMatStripTop = 2;  // then left 3, bottom 4, right 5
inline constexpr int kMatInteriorBack = 6;
inline constexpr int kMatInteriorWall = 7;
inline constexpr int kMatExteriorBack = 8;
inline constexpr int kMatExteriorWall = 9;
inline constexpr int kMatStripBackTop = 10;   // then 12, 14, 16 for the other sides
inline constexpr int kMatCornerWallTop = 11;  // then 13, 15, 17

// Final material ids of the output.
inline constexpr int kOutInteriorFront = 0;
inline constexpr int kOutInteriorBack = 1;
inline constexpr int kOutInteriorSide = 2;
inline constexpr int kOutExteriorFront = 3;
inline constexpr int kOutExteriorBack = 4;
inline constexpr int kOutExteriorSide = 5;
inline constexpr int kOutExtensionFront = 6;
inline constexpr int kOutExtensionBack = 7;
inline constexpr int kOutExtensionSide = 8;

// An even spread over -spread..spread from one draw of the runtime generator (0 to 32767):
// the draw times two over the generator's range, as a float.
inline float spreadDraw(float spread, int draw) {
    constexpr float kTwoOverRandMax = 6.1037019e-5f;
    return static_cast<float>(draw) * (spread * kTwoOverRandMax) - spread;
}

// Region bits shared by several switches: 1 the interior, 2 the exterior.
inline constexpr int kRegionInterior = 1;
inline constexpr int kRegionExterior = 2;

// Output selection bits.
inline constexpr int kSelInteriorFront = 0x1;
inline constexpr int kSelInteriorSide = 0x2;
inline constexpr int kSelInteriorBack = 0x4;
inline constexpr int kSelExteriorFront = 0x8;
inline constexpr int kSelExteriorSide = 0x10;
inline constexpr int kSelExteriorBack = 0x20;

// Extension side bits of the derived switches.
inline constexpr int kExtendTopBit = 1;
inline constexpr int kExtendRightBit = 2;
inline constexpr int kExtendBottomBit = 4;
inline constexpr int kExtendLeftBit = 8;

// The extended sides as the extension frame numbers them: top, left, bottom, right.
enum FrameSide { kSideTop = 0, kSideLeft = 1, kSideBottom = 2, kSideRight = 3, kSideNone = -1 };

struct TracePixel {
    int firstFace = 0;
    int index = 0;
    int column = 0;
    int row = 0;
    int region = -1;
};

struct TraceHsv {
    double h = 0.0, s = 0.0, v = 0.0;
};

// A chain of vertex indices; a closed one repeats its first vertex at the end.
using BorderLoop = std::vector<int>;
using BorderLoops = std::vector<BorderLoop>;

struct ShellEdge {
    int face = 0;
    int from = 0;
    int to = 0;
};

struct ShellLoop {
    std::vector<ShellEdge> edges;
    bool clockwise = false;  // the region lies to the right of the chain seen from +z
    int seam = 0;
    std::set<int> front, back;
};
using ShellLoops = std::vector<ShellLoop>;

// One wall end: back vertex and its wall map vertex, front vertex and its wall map vertex.
struct WallUvLink {
    int back = 0, backMap = 0, front = 0, frontMap = 0;
};

// The wall map vertices at extension corners, first end then second end; -1 for none.
struct ExtensionWallLink {
    int firstFront = -1, firstBack = -1, secondFront = -1, secondBack = -1;
    int side = kSideNone;
};

// The extension corner vertices and their back copies, by corner; -1 for none.
struct ExtensionCorners {
    int corner[4] = {-1, -1, -1, -1};
    int back[4] = {-1, -1, -1, -1};
};

// Cached results of every stage, so a late change redoes only the tail of the chain.
struct TraceStageCache {
    std::unique_ptr<BitmapInfo> source;
    int width = 0, height = 0;
    std::vector<std::vector<TracePixel>> rows;
    std::vector<TraceHsv> colors;
    BitArray pinned;
    Mesh grid;
    std::unique_ptr<AdjEdgeList> gridEdges;
    std::unique_ptr<Mesh> relaxed, fractured, optimized, extended, shelled;
    BitArray interiorFaces, exteriorFaces;
    ExtensionCorners corners;
    ShellLoops interiorRegions, exteriorRegions;
    std::vector<ExtensionWallLink> extensionWallLinks;
    std::vector<WallUvLink> wallLinks;
    BorderLoops relaxLoops;
    BitArray extensionVerts;
    // The build had no pixels to work on; kept with the grid so that a later build that does
    // not sample again still knows it.
    bool noSource = true;

    void resetSource();
    void clearStageMeshes();
};

}  // namespace trace
