#include "shatter/fragment/PieceCut.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <tuple>
#include <vector>

#include "shatter/fragment/DissolveVerts.h"

namespace Kalvex::Shatter {

namespace {

constexpr unsigned kCapFaceFlags = kFaceInner | kFaceSelected;
// Pieces carry no map channels: they are rebuilt from the input when the result is finished.
constexpr unsigned kPieceChannelBits = kMeshUVWMaps | kMeshVNormalMaps | kMeshColorMaps;
// What capOpenBorders may keep current while it closes a piece: the faces alone.
constexpr unsigned kCloseKeepFlags = kMeshFaces;
// Corners of one cut point may differ by this many units in the last place of the coordinates.
constexpr float kRoundingUlps = 16.0f;
// A piece of fewer faces than this encloses nothing.
constexpr int kMinPieceFaces = 3;
// Elements mode also drops surface pieces that cannot close around any volume.
constexpr int kMinElementsSurfaceFaces = 4;

// What the normal path made of a piece before the soundness check.
enum class Outcome { Empty, Open, Surface, Inner, Dropped };

bool usesFaceData(const PieceCutJob& job) {
    return job.faceSource == FaceSource::FaceData;
}

// Cap faces record the element and side that made them and belong to no smoothing group; in
// elements mode they have no source face, which the smoothing field says with all bits set.
void stampCaps(KXMesh& piece, int first, int last, int side, const PieceCutJob& job) {
    for (int f = first; f < last; ++f) {
        KXFace& face = piece.getFace(f);
        if (usesFaceData(job)) {
            KXShatterFaceData data;
            data.elementId = job.elementId;
            data.cellSide = side;
            setShatterData(face, data);
            face.smoothing = 0;
        } else {
            face.smoothing = -1;
        }
    }
}

DissolveOptions cutCleanup(const CutSettings& s, const PieceCutJob& job, bool allVertices) {
    DissolveOptions o;
    o.distanceTolerance = s.distanceTolerance;
    o.flatnessTolerance = s.flatnessTolerance;
    o.allVertices = allVertices;
    o.groupBySmoothing = !usesFaceData(job);
    return o;
}

uint64_t sideKey(int a, int b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

// The sides of live faces that no face runs the other way, sorted.
std::vector<uint64_t> unmatchedSides(const KXMesh& mesh) {
    std::vector<uint64_t> sides;
    sides.reserve(static_cast<std::size_t>(mesh.getNumFaces()) * 3);
    for (const KXFace& f : mesh.getFaces()) {
        if (f.flags & kFaceDeleted)
            continue;
        for (int k = 0; k < 3; ++k)
            sides.push_back(sideKey(f.v[k], f.v[(k + 1) % 3]));
    }
    std::sort(sides.begin(), sides.end());
    std::vector<uint64_t> open;
    for (std::size_t i = 0; i < sides.size();) {
        std::size_t j = i;
        while (j < sides.size() && sides[j] == sides[i])
            ++j;
        const uint64_t reverse = (sides[i] << 32) | (sides[i] >> 32);
        const auto range = std::equal_range(sides.begin(), sides.end(), reverse);
        if (static_cast<std::size_t>(range.second - range.first) != j - i)
            open.push_back(sides[i]);
        i = j;
    }
    return open;
}

// The quick answer from current edge records: every side of a live face lies on an edge of two
// faces that run it in opposite directions. False says nothing: an edge of four faces has no
// record for two of them, yet may be closed.
bool edgesClosed(const KXMesh& mesh) {
    const int numFaces = mesh.getNumFaces();
    for (int f = 0; f < numFaces; ++f) {
        const KXFace& face = mesh.getFace(f);
        if (face.flags & kFaceDeleted)
            continue;
        for (int k = 0; k < 3; ++k) {
            if (face.e[k] < 0)
                return false;
            const KXEdge& edge = mesh.getEdge(face.e[k]);
            if (edge.isOpen() || edge.face0 == edge.face1)
                return false;
            const int other = edge.face0 == f ? edge.face1 : edge.face0;
            const int side = edge.face0 == f ? edge.side1 : edge.side0;
            const KXFace& o = mesh.getFace(other);
            if ((o.flags & kFaceDeleted) || o.v[side] != face.v[(k + 1) % 3] ||
                o.v[(side + 1) % 3] != face.v[k])
                return false;
        }
    }
    return true;
}

// Each plane cuts away what lies outside it; the opening is capped at once, so that the next
// plane cuts a closed piece again.
bool cutByPlanes(KXMesh& piece, const PieceCutJob& job, const CutSettings& s, bool cleanup) {
    const CutPlanes& planes = *job.planes;
    // The slice splits along the edge records: a source without them gets them here once.
    piece.buildEdges(false, false);
    for (std::size_t i = 0; i < planes.size() && piece.getNumFaces() > 0; ++i) {
        const CutPlane& plane = planes[i];
        KXPoint3 n = plane.normal;
        int newFaces = 0;
        if (!piece.sliceSimpleRemove(n, plane.offset, s.distanceTolerance, newFaces))
            continue;
        if (cleanup) {
            piece.buildVertFaces(true);
            dissolveRedundantVerts(piece, cutCleanup(s, job, false));
        }
        piece.buildEdges(true, true);
        // The cap would cover an opening the clean-up made elsewhere: give up on it.
        if (cleanup && !bordersOnPlane(piece, plane, s.distanceTolerance))
            return false;
        const int first = piece.getNumFaces();
        const bool linkEdges = i + 1 < planes.size();
        piece.capPlane(plane.normal, plane.offset, s.distanceTolerance, s.flatnessTolerance,
                       linkEdges, false, false, static_cast<int>(kCapFaceFlags), 0, kVertOnCut,
                       false, false);
        stampCaps(piece, first, piece.getNumFaces(), plane.side, job);
    }
    piece.purgeDeleted();
    piece.clearValidFlags(kPieceChannelBits);
    return true;
}

bool sideVisible(const KXFace& face, int side) {
    return (face.flags & (kFaceEdgeVisible << side)) != 0;
}

// Whether the input shows the edge that two of its faces share; false when they share none.
bool sharedInputEdgeVisible(const KXMesh& input, int first, int second) {
    if (first >= input.getNumFaces() || second >= input.getNumFaces())
        return false;
    const KXFace& a = input.getFace(first);
    const KXFace& b = input.getFace(second);
    for (int j = 0; j < 3; ++j) {
        const int a0 = a.v[j], a1 = a.v[(j + 1) % 3];
        for (int k = 0; k < 3; ++k) {
            const int b0 = b.v[k], b1 = b.v[(k + 1) % 3];
            if ((a0 == b0 && a1 == b1) || (a0 == b1 && a1 == b0))
                return sideVisible(a, j) || sideVisible(b, k);
        }
    }
    return false;
}

// An edge shows where two planes of the piece meet: on open borders, between faces of
// different sides, and where the input showed the edge between two of its faces.
void setEdgeVisibility(KXMesh& piece, const KXMesh& input) {
    piece.buildEdges(true, false);
    for (KXEdge& edge : piece.getEdges()) {
        edge.clearSelected(piece);
        bool visible = true;
        if (!edge.isOpen()) {
            const KXShatterFaceData a = shatterData(piece.getFace(edge.face0));
            const KXShatterFaceData b = shatterData(piece.getFace(edge.face1));
            if (a.cellSide == b.cellSide) {
                visible = a.inputFace != b.inputFace && a.inputFace >= 0 && b.inputFace >= 0 &&
                          sharedInputEdgeVisible(input, a.inputFace, b.inputFace);
            }
        }
        if (visible)
            edge.setVisible(piece);
        else
            edge.clearVisible(piece);
    }
}

int openSides(const KXMesh& mesh, const KXFace& face) {
    int open = 0;
    for (int k = 0; k < 3; ++k)
        open += (face.e[k] < 0 || mesh.getEdge(face.e[k]).isOpen()) ? 1 : 0;
    return open;
}

bool hasFaceWithOpenSides(const KXMesh& mesh, int count) {
    return std::any_of(mesh.getFaces().begin(), mesh.getFaces().end(),
                       [&](const KXFace& f) { return openSides(mesh, f) >= count; });
}

// Steps after the cuts: edge visibility, the final clean-up, isolated vertices, tags and the
// removal of dangling caps.
Outcome finishPiece(KXMesh& piece, const PieceCutJob& job, const CutSettings& s, bool cleanup) {
    if (piece.getNumFaces() < kMinPieceFaces)
        return Outcome::Empty;
    if (usesFaceData(job))
        setEdgeVisibility(piece, *job.input);
    piece.buildVertFaces(true);
    bool purge = false;
    if (cleanup && s.finalCleanup) {
        dissolveRedundantVerts(piece, cutCleanup(s, job, true));
        piece.clearValidFlags(kMeshVertFaces);
        purge = true;
    }
    piece.buildVertFaces(false);
    purge = piece.flagIsolatedVerts(kVertDeleted) || purge;
    if (purge) {
        piece.purgeDeleted();
        piece.clearValidFlags(kMeshVertFaces);
    }
    if (piece.getNumFaces() < kMinPieceFaces)
        return Outcome::Empty;
    piece.buildEdges(true, false);
    const bool surface = usesFaceData(job) ? tagPieceFaces(piece, job.elementId, s.innerMaterial)
                                           : tagInnerMaterial(piece, s.innerMaterial);
    if (surface) {
        removeDanglingCaps(piece);
        piece.purgeDeleted();
        if (!usesFaceData(job) && piece.getNumFaces() < kMinElementsSurfaceFaces) {
            piece.clearFaces(false);
            return Outcome::Dropped;
        }
        return Outcome::Surface;
    }
    return hasFaceWithOpenSides(piece, 2) ? Outcome::Open : Outcome::Inner;
}

// The plane a cap face lies on, for its record: the nearest of the element's planes.
int sideOfCapFace(const KXMesh& piece, const KXFace& face, const CutPlanes& planes) {
    const KXPoint3 c =
        (piece.getVertPos(face.v[0]) + piece.getVertPos(face.v[1]) + piece.getVertPos(face.v[2])) *
        (1.0f / 3.0f);
    int best = -1;
    float bestDistance = 0.0f;
    for (const CutPlane& p : planes) {
        const float distance =
            std::abs(p.normal.x * c.x + p.normal.y * c.y + p.normal.z * c.z - p.offset);
        if (best < 0 || distance < bestDistance) {
            best = p.side;
            bestDistance = distance;
        }
    }
    return best;
}

// Closes what the plane caps left open with caps over the remaining borders.
void closeOpenBorders(KXMesh& piece, const PieceCutJob& job, const CutSettings& s) {
    piece.buildEdges(true, true);
    const int first = piece.getNumFaces();
    piece.capOpenBorders(kCloseKeepFlags, static_cast<int>(kCapFaceFlags), 0, s.distanceTolerance,
                         s.flatnessTolerance);
    for (int f = first; f < piece.getNumFaces(); ++f) {
        KXFace& face = piece.getFace(f);
        stampCaps(piece, f, f + 1, sideOfCapFace(piece, face, *job.planes), job);
        face.setMatID(s.innerMaterial);
    }
    if (usesFaceData(job))
        tagPieceFaces(piece, job.elementId, s.innerMaterial);
    piece.buildEdges(true, false);
}

// How far apart float rounding may put corners that the cuts meant to be one: a few units in
// the last place of the piece's largest coordinate. Under maximum precision the tolerance is
// far below this, and far from the origin corners one rounding apart would never weld.
float roundingOf(const KXMesh& piece) {
    float reach = 0.0f;
    for (int v = 0; v < piece.getNumVerts(); ++v) {
        const KXPoint3 p = piece.getVertPos(v);
        reach = std::max({reach, std::abs(p.x), std::abs(p.y), std::abs(p.z)});
    }
    return kRoundingUlps * std::numeric_limits<float>::epsilon() * reach;
}

// What the caps leave open lies along slivers: a cut that grazes the surface leaves corners a
// rounding apart, each side of the sliver with its own, so that nothing runs back along the
// sides between them. Corners within the tolerance become one (faces that collapse go with
// them), and whatever is still open is capped.
void closeSlivers(KXMesh& piece, const PieceCutJob& job, const CutSettings& s) {
    // The weld renumbers corners through the vertex face lists and finds neighbours in the
    // vertex tree: the caps left the one stale, and the source's tree knows other positions.
    piece.purgeDeleted();
    piece.clearValidFlags(kMeshVertIndex | kMeshVertFaces | kMeshEdges);
    KXBitset all(static_cast<std::size_t>(piece.getNumVerts()));
    all.set();
    piece.weldVerts(all, std::max(s.distanceTolerance, roundingOf(piece)));
    piece.clearValidFlags(kMeshEdges | kMeshVertFaces);
    if (!isClosedPiece(piece))
        closeOpenBorders(piece, job, s);
}

PieceKind kindOf(Outcome outcome) {
    switch (outcome) {
        case Outcome::Surface:
            return PieceKind::Surface;
        case Outcome::Inner:
            return PieceKind::Inner;
        case Outcome::Dropped:
            return PieceKind::Dropped;
        default:
            return PieceKind::Removed;
    }
}

bool hasSurface(const KXMesh& piece) {
    return std::any_of(piece.getFaces().begin(), piece.getFaces().end(),
                       [](const KXFace& f) { return (f.flags & kFaceInner) == 0; });
}

void dropFace(KXFace& face) {
    face.flags = (face.flags | kFaceDeleted) & ~kFaceInner;
}

PieceKind cutPiece(const PieceCutJob& job, const CutSettings& settings, KXMesh& piece) {
    piece = *job.source;
    if (cutByPlanes(piece, job, settings, true)) {
        const Outcome outcome = finishPiece(piece, job, settings, true);
        if (outcome == Outcome::Empty || outcome == Outcome::Dropped ||
            (outcome != Outcome::Open && isClosedPiece(piece)))
            return kindOf(outcome);
    }

    // The clean-up is the usual cause of an open piece: it may merge across a cut that a later
    // cap needs. Cut again without it, and close what is still open.
    piece = *job.source;
    cutByPlanes(piece, job, settings, false);
    const Outcome outcome = finishPiece(piece, job, settings, false);
    if (outcome == Outcome::Empty || outcome == Outcome::Dropped)
        return kindOf(outcome);
    if (outcome == Outcome::Open || !isClosedPiece(piece))
        closeOpenBorders(piece, job, settings);
    if (!isClosedPiece(piece))
        closeSlivers(piece, job, settings);
    if (piece.getNumFaces() < kMinPieceFaces)
        return PieceKind::Removed;
    return hasSurface(piece) ? PieceKind::Surface : PieceKind::Inner;
}

}  // namespace

PieceKind cutElementPiece(const PieceCutJob& job, const CutSettings& settings, KXMesh& piece) {
    const PieceKind kind = cutPiece(job, settings, piece);
    if (kind == PieceKind::Removed)
        return kind;
    // A membrane joins the fans it passes through: it goes first.
    const bool membranes = removeMembranes(piece);
    const bool pinches = splitPinchedCorners(piece);
    if (pinches)
        piece.buildEdges(true, false);
    if (!membranes && !pinches)
        return kind;
    if (piece.getNumFaces() < kMinPieceFaces)
        return PieceKind::Removed;
    return hasSurface(piece) ? PieceKind::Surface : PieceKind::Inner;
}

namespace {

// In double and about the piece's own first corner: a small piece far from the origin has
// products of large coordinates whose float rounding outweighs its whole volume.
double signedVolume(const KXMesh& mesh) {
    if (mesh.getNumFaces() == 0)
        return 0.0;
    const KXPoint3 o = mesh.getVertPos(mesh.getFace(0).v[0]);
    double volume = 0.0;
    for (const KXFace& f : mesh.getFaces()) {
        double p[3][3];
        for (int k = 0; k < 3; ++k) {
            const KXPoint3 q = mesh.getVertPos(f.v[k]);
            p[k][0] = double(q.x) - o.x;
            p[k][1] = double(q.y) - o.y;
            p[k][2] = double(q.z) - o.z;
        }
        volume += p[0][0] * (p[1][1] * p[2][2] - p[1][2] * p[2][1]) +
                  p[0][1] * (p[1][2] * p[2][0] - p[1][0] * p[2][2]) +
                  p[0][2] * (p[1][0] * p[2][1] - p[1][1] * p[2][0]);
    }
    return volume / 6.0;
}

// A mirroring placement turns a cell's own polyhedron inside out: turn every face back, its
// sides' visibility with it (side 0 and side 2 trade places, side 1 runs backwards).
}  // namespace

void orientOutward(KXMesh& piece) {
    if (signedVolume(piece) >= 0.0)
        return;
    constexpr unsigned side0 = kFaceEdgeVisible, side2 = kFaceEdgeVisible << 2;
    for (KXFace& f : piece.getFaces()) {
        std::swap(f.v[1], f.v[2]);
        const unsigned bits = f.flags & (side0 | side2);
        f.flags &= ~(side0 | side2);
        if (bits & side0)
            f.flags |= side2;
        if (bits & side2)
            f.flags |= side0;
    }
}

KXMesh cuttingSource(const KXMesh& input) {
    KXMesh source(input);
    source.clearMaps(true);
    source.clearValidFlags(kPieceChannelBits);
    // Every part and piece starts as a copy of this mesh: the search trees and vertex face lists
    // would be copied with it, yet describe the whole input, and each piece builds its own.
    source.getTriangleTree().clear();
    source.getVertexTree().clear();
    source.clearValidFlags(kMeshTriIndex | kMeshVertIndex);
    source.clearVertFaces(true);
    return source;
}

bool bordersOnPlane(const KXMesh& piece, const CutPlane& plane, float tolerance) {
    auto onPlane = [&](int v) {
        const KXPoint3 p = piece.getVertPos(v);
        const float x = plane.normal.x * p.x, y = plane.normal.y * p.y, z = plane.normal.z * p.z;
        // The rounding of the offset grows with the terms it sums: far from the origin, or under
        // a tolerance below it, a corner the cut made on the plane is off it by more than a
        // fixed slack would allow, and on a small model a fixed slack would be wider than it.
        const float rounding = kRoundingUlps * std::numeric_limits<float>::epsilon() *
                               (std::abs(x) + std::abs(y) + std::abs(z) + std::abs(plane.offset));
        return std::abs(x + y + z - plane.offset) <= 2.0f * tolerance + rounding;
    };
    for (const KXEdge& edge : piece.getEdges()) {
        if (edge.face0 >= 0 && edge.isOpen() && (!onPlane(edge.vert0) || !onPlane(edge.vert1)))
            return false;
    }
    return true;
}

// Two faces over the same three corners that run opposite ways enclose nothing: a membrane
// that a cap and the closing of its sliver borders left inside the piece. Every side of the
// pair matched the other, so the rest stays as closed as it was.
bool removeMembranes(KXMesh& piece) {
    struct Corners {
        std::array<int, 3> sorted;
        bool turned;  // the face runs against its sorted corners
        int face;
        bool operator<(const Corners& o) const {
            return std::tie(sorted, turned, face) < std::tie(o.sorted, o.turned, o.face);
        }
    };
    std::vector<Corners> faces;
    faces.reserve(static_cast<std::size_t>(piece.getNumFaces()));
    for (int f = 0; f < piece.getNumFaces(); ++f) {
        const KXFace& face = piece.getFace(f);
        if (face.flags & kFaceDeleted)
            continue;
        std::array<int, 3> v = {face.v[0], face.v[1], face.v[2]};
        // Turning the smallest corner to the front keeps the direction; then two orders remain.
        std::rotate(v.begin(), std::min_element(v.begin(), v.end()), v.end());
        const bool turned = v[1] > v[2];
        if (turned)
            std::swap(v[1], v[2]);
        faces.push_back({v, turned, f});
    }
    std::sort(faces.begin(), faces.end());
    bool removed = false;
    for (std::size_t i = 0; i < faces.size();) {
        std::size_t j = i;
        while (j < faces.size() && faces[j].sorted == faces[i].sorted)
            ++j;
        // [i, split) run one way, [split, j) the other: pair them off.
        std::size_t split = i;
        while (split < j && !faces[split].turned)
            ++split;
        for (std::size_t a = i, b = split; a < split && b < j; ++a, ++b) {
            dropFace(piece.getFace(faces[a].face));
            dropFace(piece.getFace(faces[b].face));
            removed = true;
        }
        i = j;
    }
    if (!removed)
        return false;
    piece.purgeDeleted();
    piece.clearValidFlags(kMeshVertFaces | kMeshEdges);
    piece.buildVertFaces(false);
    if (piece.flagIsolatedVerts(kVertDeleted))
        piece.purgeDeleted();
    piece.clearValidFlags(kMeshVertFaces);
    piece.buildEdges(true, false);
    return true;
}

// A corner whose faces form more than one fan (faces that follow each other across the sides
// at the corner) is where two parts of a piece touch: parts of the input that meet there, or
// corners the cut's tolerance welded. Each further fan gets a corner of its own at the same
// place, so that every corner is a single fan; the parts then touch without sharing a corner.
namespace {

// A live face's use of a corner: the corner, the face and the corner's place in the face.
struct CornerUse {
    int vert, face, slot;
    bool operator<(const CornerUse& o) const {
        return std::tie(vert, face, slot) < std::tie(o.vert, o.face, o.slot);
    }
};

// Every corner use of the piece, those of one corner side by side.
std::vector<CornerUse> cornerUses(const KXMesh& piece) {
    std::vector<CornerUse> uses;
    for (int f = 0; f < piece.getNumFaces(); ++f) {
        const KXFace& face = piece.getFace(f);
        if (face.flags & kFaceDeleted)
            continue;
        for (int k = 0; k < 3; ++k)
            uses.push_back({face.v[k], f, k});
    }
    std::sort(uses.begin(), uses.end());
    return uses;
}

// The fan of each use of one corner, as the index of the first use in it. Two faces at the
// corner are of one fan when the corner after it in one is the corner before it in the other.
std::vector<int> fansAtCorner(const KXMesh& piece, std::span<const CornerUse> uses) {
    auto neighbour = [&](const CornerUse& u, int step) {
        return piece.getFace(u.face).v[(u.slot + step) % 3];
    };
    std::vector<int> parent(uses.size(), -1);
    auto root = [&](int a) {
        while (parent[static_cast<std::size_t>(a)] >= 0)
            a = parent[static_cast<std::size_t>(a)];
        return a;
    };
    std::vector<std::pair<int, int>> next;  // the corner after this one in a face, and the use
    for (std::size_t a = 0; a < uses.size(); ++a)
        next.emplace_back(neighbour(uses[a], 1), static_cast<int>(a));
    std::sort(next.begin(), next.end());
    for (std::size_t b = 0; b < uses.size(); ++b) {
        const auto range = std::equal_range(
            next.begin(), next.end(), std::pair<int, int>(neighbour(uses[b], 2), -1),
            [](const auto& x, const auto& y) { return x.first < y.first; });
        for (auto it = range.first; it != range.second; ++it) {
            const int ra = root(it->second), rb = root(static_cast<int>(b));
            if (ra != rb)
                parent[static_cast<std::size_t>(std::max(ra, rb))] = std::min(ra, rb);
        }
    }
    std::vector<int> fans(uses.size());
    for (std::size_t a = 0; a < uses.size(); ++a)
        fans[a] = root(static_cast<int>(a));
    return fans;
}

// Moves the faces of every fan but the first onto a new corner of their fan at the same place.
// True when a face moved.
bool giveFansTheirCorners(KXMesh& piece, std::span<const CornerUse> uses,
                          const std::vector<int>& fans) {
    std::vector<std::pair<int, int>> copies;  // fan -> its corner
    bool moved = false;
    for (std::size_t a = 0; a < uses.size(); ++a) {
        if (fans[a] == fans[0])
            continue;
        auto it = std::find_if(copies.begin(), copies.end(),
                               [&](const auto& c) { return c.first == fans[a]; });
        if (it == copies.end()) {
            copies.emplace_back(fans[a], piece.addVertex(piece.getVertPos(uses[a].vert)));
            it = copies.end() - 1;
        }
        piece.getFace(uses[a].face).v[uses[a].slot] = it->second;
        moved = true;
    }
    return moved;
}

}  // namespace

bool splitPinchedCorners(KXMesh& piece) {
    const std::vector<CornerUse> uses = cornerUses(piece);
    bool split = false;
    for (std::size_t i = 0; i < uses.size();) {
        std::size_t j = i;
        while (j < uses.size() && uses[j].vert == uses[i].vert)
            ++j;
        const std::span<const CornerUse> corner(uses.data() + i, j - i);
        split |= giveFansTheirCorners(piece, corner, fansAtCorner(piece, corner));
        i = j;
    }
    if (split)
        piece.clearValidFlags(kMeshVertFaces | kMeshEdges | kMeshVertIndex);
    return split;
}

bool isClosedPiece(const KXMesh& mesh) {
    return (mesh.isValid(kMeshEdges) && edgesClosed(mesh)) || unmatchedSides(mesh).empty();
}

bool tagPieceFaces(KXMesh& piece, int elementId, int innerMaterial) {
    bool surface = false;
    for (KXFace& face : piece.getFaces()) {
        KXShatterFaceData data = shatterData(face);
        data.elementId = elementId;
        setShatterData(face, data);
        if (face.flags & kFaceInner)
            face.setMatID(innerMaterial);
        else
            surface = true;
    }
    return surface;
}

bool tagInnerMaterial(KXMesh& piece, int innerMaterial) {
    bool surface = false;
    for (KXFace& face : piece.getFaces()) {
        if (face.flags & kFaceInner)
            face.setMatID(innerMaterial);
        else
            surface = true;
    }
    return surface;
}

namespace {

// The face forgets the edge: when it was the edge's first face, the second moves up.
void unlinkFromEdge(KXMesh& mesh, int f, int e) {
    KXEdge& edge = mesh.getEdge(e);
    if (edge.face0 == f) {
        edge.face0 = edge.face1;
        edge.side0 = edge.side1;
        edge.face1 = -1;
        edge.side1 = -1;
    } else if (edge.face1 == f) {
        edge.face1 = -1;
        edge.side1 = -1;
    }
}

int faceAcross(const KXMesh& mesh, int f, int side) {
    const int e = mesh.getFace(f).e[side];
    if (e < 0)
        return -1;
    const KXEdge& edge = mesh.getEdge(e);
    return edge.face0 == f ? edge.face1 : edge.face0;
}

}  // namespace

void removeDanglingCaps(KXMesh& piece) {
    bool changed = true;
    while (changed) {
        changed = false;
        for (int f = 0; f < piece.getNumFaces(); ++f) {
            KXFace& face = piece.getFace(f);
            if (!(face.flags & kFaceInner) || (face.flags & kFaceDeleted))
                continue;
            const int open = openSides(piece, face);
            if (open >= 2) {
                for (int k = 0; k < 3; ++k) {
                    if (face.e[k] >= 0)
                        unlinkFromEdge(piece, f, face.e[k]);
                }
                dropFace(face);
                changed = true;
            } else if (open == 0) {
                const int g = faceAcross(piece, f, 0);
                if (g >= 0 && g != f && faceAcross(piece, f, 1) == g &&
                    faceAcross(piece, f, 2) == g) {
                    dropFace(piece.getFace(g));
                    dropFace(face);
                    changed = true;
                }
            }
        }
    }
}

}  // namespace Kalvex::Shatter
