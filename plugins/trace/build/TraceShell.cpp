/*
 * Turns flat regions of the trace mesh into solids in two stages that share the TraceStageCache.
 * shellRegions has a ShellBuilder trace the open outlines of a face set, clone the set as flipped
 * backs and stand walls between the two, which leaves vertex sets per region and links from wall
 * map vertices to mesh vertices; it then swaps building material ids for final ones.
 * applyShellOffsets uses those sets and links to move fronts and backs along z and to set the
 * walls' map heights. The vertex numbers held in the cache must still fit the mesh when it runs.
 */
#include "plugins/trace/build/TraceShell.h"

#include <cmath>
#include <numeric>

#include "host/mesh/MeshDelta.h"
#include "host/mesh/MeshEditing.h"
#include "host/runtime/CRand.h"
#include "plugins/trace/build/TraceShellLoops.h"

namespace trace {

namespace {

constexpr int kWallEdges = 1 | 2;  // the two outer sides of a wall triangle show

// Gives 0 to 3, or -1 when v is no frame corner. With null corners, as shellRegions passes for the
// interior, the answer is always -1, so no corner ids or corner links arise there.
int cornerOf(const ExtensionCorners* corners, int v) {
    if (!corners)
        return -1;
    for (int k = 0; k < 4; ++k)
        if (corners->corner[k] == v)
            return k;
    return -1;
}

// Which side of the frame a wall along it stands on.
int frameSide(const Mesh& mesh, int cI, int cH, int I, int H, const ExtensionAmounts& amounts) {
    // A wall joining two corners is named by the pair, in either order: 0 and 3 give the top, 0
    // and 1 the left. The pairs 0-2 and 1-3 are diagonals and give kSideNone.
    if (cI >= 0 && cH >= 0) {
        int lo = std::min(cI, cH), hi = std::max(cI, cH);
        if (lo == 0 && hi == 3)
            return kSideTop;
        if (lo == 0 && hi == 1)
            return kSideLeft;
        if (lo == 1 && hi == 2)
            return kSideBottom;
        if (lo == 2 && hi == 3)
            return kSideRight;
        return kSideNone;
    }
    // With one corner the wall could lie on either side that meets there, and the extension
    // amounts decide. At corner 0 a top amount of 0.2 gives the left side, a top amount of 0 gives
    // the top.
    int c = cI >= 0 ? cI : cH;
    switch (c) {
        case 0:
            return amounts.top > 0.0f ? kSideLeft : kSideTop;
        case 1:
            return amounts.left > 0.0f ? kSideBottom : kSideLeft;
        case 2:
            return amounts.bottom > 0.0f ? kSideRight : kSideBottom;
        case 3:
            return amounts.right > 0.0f ? kSideTop : kSideRight;
        default:
            break;
    }
    // Without a corner only the position is left: both ends must lie on or beyond the same line
    // half a unit from the centre. The bottom is not tested; it is the answer when the other three
    // fail.
    const Point3 &a = mesh.verts[I], &b = mesh.verts[H];
    if (a.x >= 0.5f && b.x >= 0.5f)
        return kSideRight;
    if (a.x <= -0.5f && b.x <= -0.5f)
        return kSideLeft;
    if (a.y >= 0.5f && b.y >= 0.5f)
        return kSideTop;
    return kSideBottom;
}

// The first end of a wall is the left end of a top or bottom wall and the upper end of a side
// wall.
bool isFirstEnd(const Point3& p, int side) {
    // A point exactly on the centre line counts as the first end, hence the negated comparisons.
    // kSideNone is judged by y, like a side wall.
    bool across = side == kSideTop || side == kSideBottom;
    return across ? !(p.x > 0.0f) : !(p.y < 0.0f);
}

// Holds the new walls outside the mesh until applyWalls adds them in one step, so the mesh does
// not change while outlines are walked and a stop leaves no partial walls.
struct WallBuild {
    std::vector<UVVert> mapVerts;
    std::vector<Face> faces;
    std::vector<TVFace> mapFaces;
    int mapBase = 0;

    // Returns the number the vertex will have once appended behind the mesh's own map vertices:
    // with mapBase 100 the first call gives 100, the second 101.
    int mapVertex(float u, float v) {
        mapVerts.emplace_back(u, v, 0.5f);
        return mapBase + static_cast<int>(mapVerts.size()) - 1;
    }
};

struct Pair {
    int back = -1, front = -1;
};

// Serves one face set and one call of run. It keeps references to its arguments, which must
// outlive it, and appends to the link vectors without clearing them, so exterior and interior can
// share them.
class ShellBuilder {
public:
    ShellBuilder(Mesh& mesh, const ShellPart& part, std::vector<WallUvLink>& wallLinks,
                 std::vector<ExtensionWallLink>& extensionLinks, TraceProgress& progress)
        : mesh_(mesh),
          part_(part),
          wallLinks_(wallLinks),
          extensionLinks_(extensionLinks),
          progress_(progress) {}

    // The traced edges are still used after cloning, which relies on the clones being appended and
    // the front vertices keeping their numbers. On a stop the clones stay in the mesh, but the
    // walls and vertex sets are not made.
    bool run(BitArray& faces, ShellLoops& regions) {
        traceShellLoops(mesh_, faces, regions, true);
        cloneBacks(faces);
        mesh_.setMapSupport(1, true);
        // No map vertex may be added between this count and applyWalls, because the wall map faces
        // store numbers counted from it.
        walls_.mapBase = mesh_.Map(MAP_UVW).getNumVerts();
        for (ShellLoop& region : regions) {
            if (!wallsOf(region))
                return false;
            if (!progress_.poll())
                return false;
        }
        applyWalls();
        fillVertexSets(regions);
        return true;
    }

private:
    // Relies on the copies being appended in ascending order of their sources: with 10 faces and
    // sources 2 and 5, the copies are faces 10 and 11.
    void cloneBacks(BitArray& faces) {
        int nf = mesh_.getNumFaces(), nv = mesh_.getNumVerts();
        std::vector<int> sources;
        for (int f = 0; f < nf; ++f)
            if (f < faces.GetSize() && faces[f])
                sources.push_back(f);
        CloneFaces(mesh_, faces);
        // Indexed by front vertex; -1 marks a vertex that no cloned face uses.
        backOf_.assign(nv, -1);
        for (size_t k = 0; k < sources.size(); ++k) {
            int copy = nf + static_cast<int>(k);
            const Face& src = mesh_.faces[sources[k]];
            // Corners are paired before the flip, because FlipNormal reorders the copy's vertices
            // and they would no longer match the source's corner by corner.
            for (int c = 0; c < 3; ++c)
                backOf_[src.v[c]] = static_cast<int>(mesh_.faces[copy].v[c]);
            int id = src.getMatID();
            FlipNormal(mesh_, copy);
            Face& back = mesh_.faces[copy];
            // Strip backs step by two, so strip kMatStripTop + 1 gets kMatStripBackTop + 2.
            // finalMaterial depends on these even offsets.
            bool strip = id >= kMatStripTop && id < kMatStripTop + 4;
            back.setMatID(static_cast<MtlID>(strip ? kMatStripBackTop + 2 * (id - kMatStripTop)
                                                   : part_.backId));
            back.smGroup = static_cast<uint32_t>(part_.backSmoothing);
        }
        faces.SetSize(mesh_.getNumFaces(), true);
        // Faces from this index on will be walls, which fillVertexSets keeps out of the vertex
        // sets.
        wallStart_ = mesh_.getNumFaces();
    }

    bool inFrame(int v) const {
        return part_.frameVerts && v < part_.frameVerts->GetSize() && (*part_.frameVerts)[v];
    }

    // The first back vertex found for a corner stays; later walls at that corner do not replace
    // it. This needs the back entries to start at -1, as shellRegions sets them.
    void noteBackCorner(int I, int J, int H, int K) {
        ExtensionCorners* c = part_.corners;
        if (!c)
            return;
        for (int k = 0; k < 4; ++k) {
            if (c->corner[k] < 0 || c->back[k] >= 0)
                continue;
            if (c->corner[k] == I)
                c->back[k] = J;
            else if (c->corner[k] == H)
                c->back[k] = K;
        }
    }

    // The v values, 0 at the back and 1 at the front, are provisional: applyShellOffsets reaches
    // them through the link recorded here and overwrites them.
    Pair newPair(float u, int back, int front) {
        Pair p{walls_.mapVertex(u, 0.0f), walls_.mapVertex(u, 1.0f)};
        wallLinks_.push_back({back, p.back, front, p.front});
        return p;
    }

    // Stands one quad on each edge, starting at the seam. Off the frame, u adds up edge lengths: a
    // square with sides of 1 gets u values 0, 1, 2, 3, 4. The last wall ends on a new pair at 4
    // instead of reusing the first pair at 0, which would run the texture backwards across that
    // wall.
    bool wallsOf(const ShellLoop& region) {
        int n = static_cast<int>(region.edges.size());
        if (n == 0)
            return true;
        float u = 0.0f;
        Pair end;
        for (int i = 0; i < n; ++i) {
            bool forward = !region.clockwise;
            const ShellEdge& r =
                region.edges[forward ? (region.seam + i) % n : (region.seam + n - 1 - i) % n];
            int I = forward ? r.from : r.to, H = forward ? r.to : r.from;
            int J = backOf_[I], K = backOf_[H];
            noteBackCorner(I, J, H, K);
            int cI = cornerOf(part_.corners, I), cH = cornerOf(part_.corners, H);
            bool frame = inFrame(I) && inFrame(H);
            int side = frame ? frameSide(mesh_, cI, cH, I, H, part_.sides) : kSideNone;
            bool across = side == kSideTop || side == kSideBottom;
            float uStart = u, uEnd;
            // A frame wall takes u from its position, not from the distance walked, so x from -0.5
            // to 0.5 gives u from 0 to 1.
            if (frame) {
                uStart = (across ? mesh_.verts[I].x : mesh_.verts[I].y) + 0.5f;
                uEnd = (across ? mesh_.verts[H].x : mesh_.verts[H].y) + 0.5f;
            } else {
                uEnd = u + (mesh_.verts[H] - mesh_.verts[I]).Length();
            }
            // Off the frame a wall shares the previous wall's end pair, which keeps the texture
            // continuous. A frame wall needs its own start, since its u does not carry on from the
            // wall before.
            Pair start = (frame || i == 0) ? newPair(uStart, J, I) : end;
            end = newPair(uEnd, K, H);
            u = uEnd;
            bool atCorner = cI >= 0 || cH >= 0;
            if (atCorner)
                linkCorner(side, cI, cH, I, start, end);
            // A frame wall that touches no corner keeps the plain side id, as does a corner wall
            // whose side is kSideNone.
            int id = part_.sideId;
            if (atCorner && side != kSideNone)
                id = kMatCornerWallTop + 2 * side;
            addWall(I, J, K, H, id, start, end);
            if (!progress_.poll())
                return false;
        }
        return true;
    }

    // Records the map vertices that sit on frame corners; the slots of an end that is no corner
    // keep their defaults.
    void linkCorner(int side, int cI, int cH, int I, const Pair& start, const Pair& end) {
        ExtensionWallLink link;
        link.side = side;
        auto put = [&](bool first, const Pair& p) {
            (first ? link.firstFront : link.secondFront) = p.front;
            (first ? link.firstBack : link.secondBack) = p.back;
        };
        bool startFirst = isFirstEnd(mesh_.verts[I], side);
        if (cI >= 0)
            put(startFirst, start);
        // With corners at both ends, the end pair takes the slot the start pair left, so one
        // cannot overwrite the other. With a corner only at H, its own position decides.
        if (cH >= 0)
            put(cI >= 0 ? !startFirst : isFirstEndOf(cH, side), end);
        extensionLinks_.push_back(link);
    }

    bool isFirstEndOf(int corner, int side) const {
        return isFirstEnd(mesh_.verts[part_.corners->corner[corner]], side);
    }

    void addWall(int I, int J, int K, int H, int id, const Pair& start, const Pair& end) {
        Face a, b;
        a.setVerts(I, J, K);
        b.setVerts(K, H, I);
        for (Face* f : {&a, &b}) {
            f->flags = kWallEdges;
            f->setMatID(static_cast<MtlID>(id));
            f->smGroup = static_cast<uint32_t>(part_.sideSmoothing);
            walls_.faces.push_back(*f);
        }
        walls_.mapFaces.emplace_back(start.front, start.back, end.back);
        walls_.mapFaces.emplace_back(end.back, end.front, start.front);
    }

    void applyWalls() {
        if (walls_.faces.empty())
            return;
        MeshDelta delta(mesh_);
        delta.Map(MAP_UVW).VCreate(walls_.mapVerts.data(),
                                   static_cast<int>(walls_.mapVerts.size()));
        delta.FCreate(walls_.faces.data(), static_cast<int>(walls_.faces.size()));
        delta.Map(MAP_UVW).FCreate(walls_.mapFaces.data(),
                                   static_cast<int>(walls_.mapFaces.size()));
        delta.Apply(mesh_);
    }

    // Each region takes its element's faces (walls aside), once, and their vertices.
    void fillVertexSets(ShellLoops& regions) {
        // The walls must already be in the mesh: they join each front to its back, so both fall
        // under one label.
        std::vector<int> element = elementLabels();
        int nf = mesh_.getNumFaces();
        std::vector<std::vector<int>> facesOf(static_cast<size_t>(nf));
        for (int f = 0; f < nf; ++f)
            facesOf[element[f]].push_back(f);
        std::vector<char> taken(nf, 0), seen(mesh_.getNumVerts(), 0);
        ShellLoops kept;
        for (ShellLoop& region : regions) {
            int face = region.edges.front().face;
            // Two outlines of one piece, such as its rim and a hole, lead to the same element. The
            // first takes it and the second region is dropped, so the piece gets a single
            // thickness.
            if (taken[face])
                continue;
            for (int f : facesOf[element[face]]) {
                if (f >= wallStart_ || taken[f])
                    continue;
                taken[f] = 1;
                // This test reads building ids, so it has to happen before finalMaterial is
                // applied.
                bool back = mesh_.faces[f].getMatID() > kMatStripTop + 3;
                for (uint32_t v : mesh_.faces[f].v)
                    if (!seen[v]) {
                        seen[v] = 1;
                        (back ? region.back : region.front).insert(static_cast<int>(v));
                    }
            }
            if (region.front.empty())
                continue;
            region.edges.clear();
            kept.push_back(std::move(region));
        }
        regions = std::move(kept);
    }

    // Faces joined through shared vertices get one label: the smallest face index among them.
    std::vector<int> elementLabels() const {
        int nv = mesh_.getNumVerts(), nf = mesh_.getNumFaces();
        std::vector<int> parent(nv);
        std::iota(parent.begin(), parent.end(), 0);
        // Union-find over vertices; halving the path on each lookup keeps later lookups short.
        auto find = [&](int v) {
            while (parent[v] != v)
                v = parent[v] = parent[parent[v]];
            return v;
        };
        for (int f = 0; f < nf; ++f) {
            const Face& face = mesh_.faces[f];
            int a = find(static_cast<int>(face.v[0]));
            for (int c = 1; c < 3; ++c) {
                int b = find(static_cast<int>(face.v[c]));
                if (a != b)
                    parent[b] = a;
            }
        }
        // Roots are settled only after all faces are joined, hence a second pass. Faces are
        // visited in ascending order, so the first to reach a root is the smallest.
        std::vector<int> labelOfRoot(nv, -1), label(nf);
        for (int f = 0; f < nf; ++f) {
            int root = find(static_cast<int>(mesh_.faces[f].v[0]));
            if (labelOfRoot[root] < 0)
                labelOfRoot[root] = f;
            label[f] = labelOfRoot[root];
        }
        return label;
    }

    Mesh& mesh_;
    const ShellPart& part_;
    std::vector<WallUvLink>& wallLinks_;
    std::vector<ExtensionWallLink>& extensionLinks_;
    TraceProgress& progress_;
    std::vector<int> backOf_;
    int wallStart_ = 0;
    WallBuild walls_;
};

BitArray facesInRange(const Mesh& mesh, int lo, int hi) {
    BitArray out(mesh.getNumFaces());
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        int id = mesh.faces[f].getMatID();
        if (id >= lo && id <= hi)
            out.Set(f);
    }
    return out;
}

void offsetRegions(Mesh& mesh, const ShellLoops& regions, float amount, float variation,
                   bool offsetOn, float offset, float offsetVar, std::vector<float>& offsets) {
    for (const ShellLoop& region : regions) {
        // Both numbers are drawn even when the offset is off, so switching it does not change the
        // thickness of the regions that follow.
        int r1 = crt::rand(), r2 = crt::rand();
        float thickness = variedValue(amount, variation, r1);
        float shift = offsetOn ? variedValue(offset, offsetVar, r2) : 0.0f;
        for (int v : region.back) {
            // The front never ends up below the back. With shift 0.5, thickness 2 puts the back at
            // 0.5 and the front at 2.5; thickness -2 puts them at -1.5 and 0.5.
            mesh.verts[v].z = std::min(thickness, 0.0f) + shift;
            offsets[v] = shift;
        }
        for (int v : region.front) {
            mesh.verts[v].z = std::max(thickness, 0.0f) + shift;
            offsets[v] = shift;
        }
    }
}

}  // namespace

bool buildShell(Mesh& mesh, BitArray& faces, ShellLoops& regions,
                std::vector<WallUvLink>& wallLinks, std::vector<ExtensionWallLink>& extensionLinks,
                const ShellPart& part, TraceProgress& progress) {
    return ShellBuilder(mesh, part, wallLinks, extensionLinks, progress).run(faces, regions);
}

// An id that matches none of the cases comes back unchanged.
int finalMaterial(int id) {
    switch (id) {
        case kMatExterior:
            return kOutExteriorFront;
        case kMatInteriorBack:
            return kOutInteriorBack;
        case kMatInteriorWall:
            return kOutInteriorSide;
        case kMatExteriorBack:
            return kOutExteriorBack;
        case kMatExteriorWall:
            return kOutExteriorSide;
        default:
            break;
    }
    if (id >= kMatStripTop && id < kMatStripTop + 4)
        return kOutExtensionFront;
    // Even offsets are the strip backs numbered by cloneBacks; odd ones become extension sides.
    if (id >= kMatStripBackTop && id < kMatStripBackTop + 8)
        return (id - kMatStripBackTop) % 2 == 0 ? kOutExtensionBack : kOutExtensionSide;
    return id;
}

bool shellRegions(Mesh& mesh, TraceStageCache& cache, const TraceSettings& s,
                  const ExtensionAmounts& sides, bool interiorShell, TraceProgress& progress) {
    cache.interiorRegions.clear();
    cache.exteriorRegions.clear();
    cache.wallLinks.clear();
    cache.extensionWallLinks.clear();
    // Corner numbers from an earlier build would otherwise block noteBackCorner, which fills only
    // negative entries.
    for (int& b : cache.corners.back)
        b = -1;
    // A variation alone is enough to build the shell, since the random draw can give a thickness
    // even when the amount is 0.
    if (s.shellExterior && (s.shellExteriorAmount != 0.0f || s.shellExteriorVar != 0.0f)) {
        BitArray faces = facesInRange(mesh, kMatExterior, kMatStripTop + 3);
        if (faces.AnyBitSet()) {
            ShellPart part{kMatExteriorBack, kMatExteriorWall,     0, 0, sides,
                           &cache.corners,   &cache.extensionVerts};
            if (!buildShell(mesh, faces, cache.exteriorRegions, cache.wallLinks,
                            cache.extensionWallLinks, part, progress))
                return false;
        }
    }
    if (interiorShell && (s.shellInteriorAmount != 0.0f || s.shellInteriorVar != 0.0f)) {
        BitArray faces = facesInRange(mesh, kMatInterior, kMatInterior);
        if (faces.AnyBitSet()) {
            ShellPart part{kMatInteriorBack, kMatInteriorWall,     0, 0, sides,
                           nullptr,          &cache.extensionVerts};
            if (!buildShell(mesh, faces, cache.interiorRegions, cache.wallLinks,
                            cache.extensionWallLinks, part, progress))
                return false;
        }
    }
    // This comes last because the face selection and the vertex sets above read building ids. It
    // also runs when no shell was built, but not after a stop.
    for (int f = 0; f < mesh.getNumFaces(); ++f)
        mesh.faces[f].setMatID(static_cast<MtlID>(finalMaterial(mesh.faces[f].getMatID())));
    return true;
}

float variedValue(float amount, float variation, int draw) {
    if (variation == 0.0f)
        return amount;
    float spread = std::fabs(variation);
    // A negative variation covers the same range but mirrors the draw: where 0.5 turns an amount
    // of 2 into 2.3, -0.5 gives 1.7.
    float sign = variation > 0.0f ? 1.0f : -1.0f;
    return amount + sign * spreadDraw(spread, draw);
}

// Heights are assigned, not added, so the call can be repeated with new amounts on the same mesh.
// shellBits gates only the offsets, not the thickness.
void applyShellOffsets(Mesh& mesh, const TraceStageCache& cache, const TraceSettings& s,
                       int shellBits) {
    // Seeding on each call makes the result repeatable. The interior regions draw first, so their
    // number affects which draws the exterior gets.
    crt::srand(static_cast<unsigned>(s.seed));
    bool exteriorOffset =
        (shellBits & kRegionExterior) && (s.offsetExterior != 0.0f || s.offsetExteriorVar != 0.0f);
    bool interiorOffset =
        (shellBits & kRegionInterior) && (s.offsetInterior != 0.0f || s.offsetInteriorVar != 0.0f);
    std::vector<float> offsets(mesh.getNumVerts(), 0.0f);
    offsetRegions(mesh, cache.interiorRegions, s.shellInteriorAmount, s.shellInteriorVar,
                  interiorOffset, s.offsetInterior, s.offsetInteriorVar, offsets);
    offsetRegions(mesh, cache.exteriorRegions, s.shellExteriorAmount, s.shellExteriorVar,
                  exteriorOffset, s.offsetExterior, s.offsetExteriorVar, offsets);
    if (!mesh.mapSupport(1))
        return;
    MeshMap& map = mesh.Map(MAP_UVW);
    // A map size of 0 gives v = 0 instead of a division by zero.
    float perUnit = s.shellMapSize != 0.0f ? 1.0f / s.shellMapSize : 0.0f;
    for (const WallUvLink& link : cache.wallLinks) {
        // Taking the shift out again measures v from the unshifted plane. With map size 10, a
        // thickness of 5 gives 0 at the back and 0.5 at the front, whatever the offset.
        map.tv[link.backMap].y = (mesh.verts[link.back].z - offsets[link.back]) * perUnit;
        map.tv[link.frontMap].y = (mesh.verts[link.front].z - offsets[link.front]) * perUnit;
    }
}

}  // namespace trace
