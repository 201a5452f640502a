#include "plugins/bomb/BombRange.h"

#include <cmath>

#include "host/mesh/MeshDelta.h"
#include "plugins/bomb/BombIcon.h"

namespace bomb {
namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfTurn = kPi;
constexpr float kQuarterTurn = kPi / 2.0f;
constexpr float kInvTwoPi = 0.15915494f;
// Above this share of a full turn the range is a full sphere (about 359.9964 degrees).
constexpr double kFullSphere = 0.99999;

constexpr int kCylinderSides = 16;
constexpr float kCylinderHalfHeight = 10.0f;

void setFace(Face& f, int a, int b, int c, uint32_t visible) {
    f.setVerts(a, b, c);
    f.setSmGroup(kDisplaySmoothing);
    f.flags = visible;
}

Matrix3 aboutZ(float angle) {
    Matrix3 tm;
    tm.RotateZ(angle);
    return tm;
}

// A circle from two half circles: one turned onto the XY plane, the other turned half a turn
// more, both raised to height and shrunk to radius 20 x scale.
void attachCircle(Mesh& to, const Mesh& half, float height, float scale) {
    for (float first : {0.0f, kHalfTurn}) {
        Matrix3 tm;
        if (first != 0.0f)
            tm.RotateZ(first);
        tm.RotateY(kQuarterTurn);
        tm.Translate(Point3(0.0f, 0.0f, height));
        tm.Scale(Point3(scale, scale, 1.0f));
        AttachPart(to, half, tm);
    }
}

// Four copies about Z, a quarter turn apart: 0, 180, 90 and 270 degrees, in that order.
void attachFourTurns(Mesh& to, const Mesh& piece) {
    for (float turn : {0.0f, kHalfTurn, kQuarterTurn, 3.0f * kQuarterTurn})
        AttachPart(to, piece, aboutZ(turn));
}

// The full sphere: the two half circles that make the equator, beside the meridians.
void attachEquator(Mesh& to, const Mesh& half) {
    Matrix3 first;
    first.RotateY(kQuarterTurn);
    AttachPart(to, half, first);
    Matrix3 second;
    second.RotateZ(kHalfTurn);
    second.RotateY(kQuarterTurn);
    AttachPart(to, half, second);
}

// A cone of half-angle theta: its sides from the apex to the rim, the axis up to the rim plane and
// the rim radii, then the rim circle and a circle half way up.
void attachCone(Mesh& to, const Mesh& half, float theta) {
    Point3 q = Point3(0.0f, 0.0f, kRangeRadius) * RotateXMatrix(theta);
    float zc = q.z;
    float sigma = (Point3(0.0f, 0.0f, 1.0f) * RotateXMatrix(theta)).y;
    float halfSigma = (Point3(0.0f, 0.0f, 0.5f) * RotateXMatrix(theta)).y;

    Mesh side;
    side.setNumVerts(3);
    side.setNumFaces(1);
    side.verts[0] = Point3::Origin;
    side.verts[1] = Point3(0.0f, 0.0f, zc);
    side.verts[2] = q;
    setFace(side.faces[0], 0, 1, 2, EDGE_ALL);
    attachFourTurns(to, side);
    attachCircle(to, half, zc, sigma);
    attachCircle(to, half, zc * 0.5f, halfSigma);
}

}  // namespace

void AttachPart(Mesh& to, const Mesh& part, const Matrix3& tm) {
    constexpr int kSameMaterials = 0;
    MeshDelta delta(to);
    delta.AttachMesh(to, part, tm, kSameMaterials);
    delta.Apply(to);
}

void BuildArcFan(Mesh& mesh, int n, float fraction) {
    float step = fraction * kPi / static_cast<float>(n - 1);
    Matrix3 turn;
    turn.RotateX(step);
    mesh.setNumVerts(n + 1);
    mesh.setNumFaces(n - 1);
    mesh.verts[0] = Point3::Origin;
    mesh.verts[1] = Point3(0.0f, 0.0f, kRangeRadius);
    for (int k = 2; k <= n; ++k)
        mesh.verts[k] = mesh.verts[k - 1] * turn;
    for (int i = 0; i + 1 < n; ++i)
        setFace(mesh.faces[i], 0, i + 1, i + 2, EDGE_B);
}

void BuildCylinder(Mesh& mesh) {
    const int ring = kCylinderSides;
    const int top = ring + 1;  // first point of the top ring
    const int apex = 2 * ring + 1;
    mesh.setNumVerts(2 * ring + 2);
    mesh.setNumFaces(4 * ring);
    mesh.verts[0] = Point3(0.0f, 0.0f, -kCylinderHalfHeight);
    for (int k = 0; k < ring; ++k) {
        float a = static_cast<float>(k) * (2.0f * kPi / ring);
        Point3 p(kRangeRadius * std::cos(a), kRangeRadius * std::sin(a), 0.0f);
        mesh.verts[1 + k] = Point3(p.x, p.y, -kCylinderHalfHeight);
        mesh.verts[top + k] = Point3(p.x, p.y, kCylinderHalfHeight);
    }
    mesh.verts[apex] = Point3(0.0f, 0.0f, kCylinderHalfHeight);
    int f = 0;
    for (int k = 1; k < ring; ++k)
        setFace(mesh.faces[f++], 0, k + 1, k, EDGE_B);
    setFace(mesh.faces[f++], 0, 1, ring, EDGE_B);
    auto up = [&](int j) { return j + ring; };
    for (int k = 1; k <= ring; ++k) {
        int next = k == ring ? 1 : k + 1;
        setFace(mesh.faces[f++], k, up(next), up(k), EDGE_B | EDGE_C);
        setFace(mesh.faces[f++], k, next, up(next), EDGE_A | EDGE_B);
    }
    for (int k = 0; k + 1 < ring; ++k)
        setFace(mesh.faces[f++], apex, top + k, top + k + 1, EDGE_B);
    setFace(mesh.faces[f++], apex, apex - 1, top, EDGE_B);
}

void BuildSphereOrCone(Mesh& mesh, float angle) {
    float f = angle * kInvTwoPi;
    Mesh meridian;
    BuildArcFan(meridian, kArcSegments, f);
    attachFourTurns(mesh, meridian);
    Mesh half;
    BuildArcFan(half, kArcSegments, 1.0f);
    if (static_cast<double>(f) > kFullSphere)
        attachEquator(mesh, half);
    else
        attachCone(mesh, half, f * kPi);
}

}  // namespace bomb
