#include "plugins/bomb/BombIcon.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "plugins/bomb/Outline.h"

namespace bomb {
namespace {

// Extents of the pieces, in model units.
struct Rect {
    float x0, x1, y0, y1;
};
constexpr Rect kOuterSquare{-23.2715f, 23.5713f, -23.523f, 23.3384f};
constexpr Rect kInnerSquare{-19.6f, 19.9f, -19.9f, 19.7f};

struct Span {
    float lo, hi;
    float mid() const { return (lo + hi) * 0.5f; }
    float half() const { return (hi - lo) * 0.5f; }
};
constexpr Span kBundleY{-5.7f, 5.5f};
constexpr Span kBundleZ{-5.8f, 5.8f};
constexpr Span kLeftBundleX{-16.7f, -5.5f};
constexpr Span kRightBundleX{5.2f, 16.3f};

constexpr Span kBlockX{-5.6f, 5.2f};
constexpr Span kBlockY{-7.7f, 7.4f};
constexpr Span kBlockZ{-6.53f, 6.53f};
// The framed panel sits on the block's top: a frame raised by this much around a recessed
// panel.
constexpr float kPanelHeight = 0.5f;

constexpr Span kLetterY{-47.37f, -29.9f};
constexpr Span kFirstBX{-24.64f, -10.4f};
constexpr Span kMX{-8.9f, 10.8f};
constexpr Span kSecondBX{12.5f, 26.68f};

constexpr int kHexSides = 6;
constexpr int kStickRings = 3;  // both ends and the middle, where the tie binds the bundle
constexpr int kSticks = 7;

constexpr uint32_t kEdgeA = EDGE_A, kEdgeB = EDGE_B, kEdgeC = EDGE_C;

// Collects points and faces; every face gets the display smoothing group.
class IconBuilder {
public:
    int point(float x, float y, float z) {
        verts_.push_back(Point3(x, y, z));
        return static_cast<int>(verts_.size()) - 1;
    }
    void face(int a, int b, int c, uint32_t visible) {
        Face f;
        f.setVerts(a, b, c);
        f.setSmGroup(kDisplaySmoothing);
        f.flags = visible;
        faces_.push_back(f);
    }
    // A quad a-b-c-d as two faces split along a-c, the split hidden.
    void quad(int a, int b, int c, int d) {
        face(a, b, c, kEdgeA | kEdgeB);
        face(c, d, a, kEdgeA | kEdgeB);
    }
    void fill(Mesh& mesh, float scale) const {
        mesh.setNumVerts(static_cast<int>(verts_.size()));
        mesh.setNumFaces(static_cast<int>(faces_.size()));
        for (size_t i = 0; i < verts_.size(); ++i)
            mesh.verts[i] = verts_[i] * scale;
        for (size_t i = 0; i < faces_.size(); ++i)
            mesh.faces[i] = faces_[i];
    }

private:
    std::vector<Point3> verts_;
    std::vector<Face> faces_;
};

// A flat square outline at z 0: corners right-bottom, right-top, left-bottom, left-top; the
// diagonal is hidden.
void addSquare(IconBuilder& b, const Rect& r) {
    int rb = b.point(r.x1, r.y0, 0.0f);
    int rt = b.point(r.x1, r.y1, 0.0f);
    int lb = b.point(r.x0, r.y0, 0.0f);
    int lt = b.point(r.x0, r.y1, 0.0f);
    b.face(rb, rt, lt, kEdgeA | kEdgeB);
    b.face(lt, lb, rb, kEdgeA | kEdgeB);
}

// One hexagonal stick along X; returns its first point. Ring edges and one long edge per side
// show; the caps' fans are hidden behind the rings that outline them.
int addStick(IconBuilder& b, const Span& x, float cy, float cz, float radius) {
    int first = -1;
    for (int k = 0; k < kStickRings; ++k) {
        float px = x.lo + (x.hi - x.lo) * static_cast<float>(k) / (kStickRings - 1);
        for (int j = 0; j < kHexSides; ++j) {
            float a = static_cast<float>(j * 2.0 * std::numbers::pi / kHexSides);
            int id = b.point(px, cy + radius * std::cos(a), cz + radius * std::sin(a));
            if (first < 0)
                first = id;
        }
    }
    auto at = [&](int ring, int j) { return first + ring * kHexSides + (j % kHexSides); };
    for (int k = 0; k + 1 < kStickRings; ++k) {
        for (int j = 0; j < kHexSides; ++j) {
            int p = at(k, j), q = at(k, j + 1), r = at(k + 1, j + 1), s = at(k + 1, j);
            b.face(p, q, r, (k == 0 ? kEdgeA : 0) | kEdgeB);
            b.face(r, s, p, kEdgeA);
        }
    }
    for (int ring : {0, kStickRings - 1})
        for (int j = 1; j + 1 < kHexSides; ++j)
            b.face(at(ring, 0), at(ring, j), at(ring, j + 1), 0);
    return first;
}

// Seven sticks, one in the middle and six around it, fitted to the bundle's extents; a tie
// through the outer sticks' middle rings holds them.
void addBundle(IconBuilder& b, const Span& x) {
    // Outer sticks sit at 30 + 60k degrees at distance d; the section's corners point along
    // Y. Then the bundle's half height is d + r cos 30 and its half width d cos 30 + r.
    const float c30 = static_cast<float>(std::cos(std::numbers::pi / 6.0));
    const float hy = kBundleY.half(), hz = kBundleZ.half();
    const float r = (hy - c30 * hz) / (1.0f - c30 * c30);
    const float d = hz - c30 * r;
    const float cy = kBundleY.mid(), cz = kBundleZ.mid();
    addStick(b, x, cy, cz, r);
    int tie[kSticks - 1];
    for (int s = 0; s < kSticks - 1; ++s) {
        float a = static_cast<float>((30.0 + 60.0 * s) * std::numbers::pi / 180.0);
        int first = addStick(b, x, cy + d * std::cos(a), cz + d * std::sin(a), r);
        // The middle-ring corner that faces away from the bundle's axis.
        tie[s] = first + kHexSides + s;
    }
    // Front fan with its outline showing, and a hidden back fan.
    for (int j = 1; j + 1 < kSticks - 1; ++j)
        b.face(tie[0], tie[j], tie[j + 1],
               (j == 1 ? kEdgeA : 0) | kEdgeB | (j + 2 == kSticks - 1 ? kEdgeC : 0));
    for (int j = 1; j + 1 < kSticks - 1; ++j)
        b.face(tie[0], tie[j + 1], tie[j], 0);
}

// Four corners of a rectangle inset from the block's sides, at height z.
int addRing(IconBuilder& b, float inset, float z) {
    int first = b.point(kBlockX.lo + inset, kBlockY.lo + inset, z);
    b.point(kBlockX.hi - inset, kBlockY.lo + inset, z);
    b.point(kBlockX.hi - inset, kBlockY.hi - inset, z);
    b.point(kBlockX.lo + inset, kBlockY.hi - inset, z);
    return first;
}

// Joins two rings of four by quads whose rung edges show.
void joinRings(IconBuilder& b, int lower, int upper) {
    for (int j = 0; j < 4; ++j) {
        int p = lower + j, q = lower + (j + 1) % 4, r = upper + (j + 1) % 4, s = upper + j;
        b.face(p, q, r, kEdgeA | kEdgeB);
        b.face(r, s, p, kEdgeA);
    }
}

// A box with a framed panel on its top: the frame's outer wall, its top, its inner wall, the
// recess floor and the panel's raised edge, one band of quads each.
void addBlock(IconBuilder& b) {
    const float top = kBlockZ.hi - kPanelHeight;
    int bottom = addRing(b, 0.0f, kBlockZ.lo);
    int upper = addRing(b, 0.0f, top);
    b.quad(bottom + 3, bottom + 2, bottom + 1, bottom + 0);
    b.quad(upper + 0, upper + 1, upper + 2, upper + 3);
    // The sides add one upright edge each; the bottom and top outline the rest.
    for (int j = 0; j < 4; ++j) {
        int p = bottom + j, q = bottom + (j + 1) % 4, r = upper + (j + 1) % 4, s = upper + j;
        b.face(p, q, r, kEdgeB);
        b.face(r, s, p, 0);
    }
    struct Step {
        float inset, height;
    };
    const Step panel[] = {{0.6f, 0.0f}, {0.6f, kPanelHeight}, {1.6f, kPanelHeight},
                          {1.6f, 0.2f}, {2.4f, 0.2f},         {2.4f, 0.4f}};
    int prev = -1;
    for (const Step& s : panel) {
        int ring = addRing(b, s.inset, top + s.height);
        if (prev >= 0)
            joinRings(b, prev, ring);
        prev = ring;
    }
}

// Letter outlines in a unit box of their own, before fitting.
const std::vector<std::vector<Point2>>& letterB() {
    static const std::vector<std::vector<Point2>> loops = {
        {{0.0f, 0.0f},
         {7.5f, 0.0f},
         {9.3f, 1.0f},
         {10.0f, 3.2f},
         {9.6f, 5.4f},
         {8.2f, 7.0f},
         {9.4f, 8.6f},
         {9.7f, 10.8f},
         {9.0f, 12.8f},
         {7.2f, 14.0f},
         {0.0f, 14.0f}},
        {{2.5f, 2.2f}, {6.8f, 2.2f}, {7.7f, 3.2f}, {7.6f, 4.6f}, {6.6f, 5.8f}, {2.5f, 5.8f}},
        {{2.5f, 8.4f}, {6.4f, 8.4f}, {7.3f, 9.4f}, {7.3f, 11.0f}, {6.4f, 11.8f}, {2.5f, 11.8f}},
    };
    return loops;
}

const std::vector<std::vector<Point2>>& letterM() {
    static const std::vector<std::vector<Point2>> loops = {
        {{0.0f, 0.0f},  {2.6f, 0.0f},  {2.6f, 8.6f},  {4.0f, 5.6f},   {5.0f, 3.4f},
         {5.6f, 2.2f},  {6.4f, 2.2f},  {7.0f, 3.4f},  {8.0f, 5.6f},   {9.4f, 8.6f},
         {9.4f, 0.0f},  {12.0f, 0.0f}, {11.7f, 7.0f}, {12.0f, 14.0f}, {9.6f, 14.0f},
         {8.4f, 11.8f}, {7.4f, 9.8f},  {6.6f, 8.0f},  {6.0f, 6.8f},   {5.4f, 8.0f},
         {4.6f, 9.8f},  {3.6f, 11.8f}, {2.4f, 14.0f}, {0.0f, 14.0f},  {0.3f, 7.0f}},
    };
    return loops;
}

// Fits the outline into the target box at z 0 and adds its triangles.
void addLetter(IconBuilder& b, const std::vector<std::vector<Point2>>& loops, const Span& x) {
    float x0 = INFINITY, x1 = -INFINITY, y0 = INFINITY, y1 = -INFINITY;
    for (const auto& loop : loops)
        for (const Point2& p : loop)
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y),
            y1 = std::max(y1, p.y);
    int first = -1;
    for (const auto& loop : loops)
        for (const Point2& p : loop) {
            float px = x.lo + (p.x - x0) / (x1 - x0) * (x.hi - x.lo);
            float py = kLetterY.lo + (p.y - y0) / (y1 - y0) * (kLetterY.hi - kLetterY.lo);
            int id = b.point(px, py, 0.0f);
            if (first < 0)
                first = id;
        }
    for (const OutlineTriangle& t : TriangulateOutline(loops))
        b.face(first + t.v[0], first + t.v[1], first + t.v[2],
               (t.visible[0] ? kEdgeA : 0) | (t.visible[1] ? kEdgeB : 0) |
                   (t.visible[2] ? kEdgeC : 0));
}

}  // namespace

void BuildIcon(Mesh& mesh, float scale) {
    IconBuilder b;
    addSquare(b, kOuterSquare);
    addSquare(b, kInnerSquare);
    addBundle(b, kLeftBundleX);
    addBlock(b);
    addBundle(b, kRightBundleX);
    addLetter(b, letterB(), kFirstBX);
    addLetter(b, letterM(), kMX);
    addLetter(b, letterB(), kSecondBX);
    b.fill(mesh, scale);
}

}  // namespace bomb
