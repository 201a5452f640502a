#include <array>

#include "host/geom/affine/AffineMath.h"

namespace affine {

namespace {

constexpr int kMaxJacobiSweeps = 20;
// From this sweep on, an off-diagonal value too small to change either diagonal value it sits
// between is dropped rather than rotated away.
constexpr int kFirstDroppingSweep = 4;
constexpr double kRootHalf = 0.70710678118654752440;

bool negligibleAgainst(double g, double h) {
    return 100.0 * std::fabs(g) + std::fabs(h) == std::fabs(h);
}

// One Jacobi rotation in the (p, r) plane that zeroes a[p][r]: a <- J^T a J, u <- u J.
void rotatePlane(Mat3& a, Mat3& u, int p, int r, int sweep) {
    double g = a.m[p][r];
    if (g == 0.0)
        return;
    if (sweep >= kFirstDroppingSweep && negligibleAgainst(g, a.m[p][p]) &&
        negligibleAgainst(g, a.m[r][r])) {
        a.m[p][r] = a.m[r][p] = 0.0;
        return;
    }
    // t = tan(phi) with cot(2 phi) = h / (2 g); for a tiny angle t is g / h.
    double h = a.m[r][r] - a.m[p][p];
    double t;
    if (negligibleAgainst(g, h)) {
        t = g / h;
    } else {
        double theta = 0.5 * h / g;
        t = 1.0 / (std::fabs(theta) + std::sqrt(theta * theta + 1.0));
        if (theta < 0.0)
            t = -t;
    }
    double c = 1.0 / std::sqrt(t * t + 1.0), s = t * c;
    Mat3 j;
    j.m[p][p] = c, j.m[p][r] = s, j.m[r][p] = -s, j.m[r][r] = c;
    a = transpose(j) * a * j;
    a.m[p][r] = a.m[r][p] = 0.0;
    u = u * j;
}

double offDiagonal(const Mat3& a) {
    return std::fabs(a.m[0][1]) + std::fabs(a.m[0][2]) + std::fabs(a.m[1][2]);
}

// The rotations that permute the axes with signs: the identity, quarter turns about each axis,
// half turns about each axis and each face diagonal, and third turns about each body diagonal.
std::array<Quat, 24> axisPermutations() {
    const double h = 0.5, r = kRootHalf;
    return {{{0, 0, 0, 1},   {r, 0, 0, r},   {-r, 0, 0, r},  {0, r, 0, r},   {0, -r, 0, r},
             {0, 0, r, r},   {0, 0, -r, r},  {1, 0, 0, 0},   {0, 1, 0, 0},   {0, 0, 1, 0},
             {r, r, 0, 0},   {r, -r, 0, 0},  {r, 0, r, 0},   {r, 0, -r, 0},  {0, r, r, 0},
             {0, r, -r, 0},  {h, h, h, h},   {-h, h, h, h},  {h, -h, h, h},  {h, h, -h, h},
             {-h, -h, h, h}, {-h, h, -h, h}, {h, -h, -h, h}, {-h, -h, -h, h}}};
}

}  // namespace

// From the trace when it is not negative (w is then at least 1/2); otherwise from the largest
// diagonal entry, whose component is then at least 1/2, so no division loses precision.
Quat quatFromMatrix(const Mat3& q) {
    const auto& m = q.m;
    double trace = m[0][0] + m[1][1] + m[2][2];
    if (trace >= 0.0) {
        double s = std::sqrt(trace + 1.0), f = 0.5 / s;
        return {(m[2][1] - m[1][2]) * f, (m[0][2] - m[2][0]) * f, (m[1][0] - m[0][1]) * f, 0.5 * s};
    }
    int h = m[1][1] > m[0][0] ? 1 : 0;
    if (m[2][2] > m[h][h])
        h = 2;
    int i = (h + 1) % 3, j = (h + 2) % 3;
    double s = std::sqrt(m[h][h] - (m[i][i] + m[j][j]) + 1.0), f = 0.5 / s;
    double v[3];
    v[h] = 0.5 * s;
    v[i] = (m[h][i] + m[i][h]) * f;
    v[j] = (m[j][h] + m[h][j]) * f;
    return {v[0], v[1], v[2], (m[j][i] - m[i][j]) * f};
}

Vec3 spectralDecompose(const Mat3& s, Mat3& u) {
    Mat3 a = s;
    u = Mat3();
    for (int sweep = 0; sweep < kMaxJacobiSweeps && offDiagonal(a) != 0.0; ++sweep) {
        rotatePlane(a, u, 0, 1, sweep);
        rotatePlane(a, u, 0, 2, sweep);
        rotatePlane(a, u, 1, 2, sweep);
    }
    return {a.m[0][0], a.m[1][1], a.m[2][2]};
}

// U K U^T = (U P)(P^T K P)(U P)^T for every signed permutation P, so the stretch rotation may
// be any of the 24 u p; the one with the largest |w| turns least. P^T K P keeps the factors,
// reordered: factor j of u p is factor i of u where column j of P lies along axis i.
Quat snuggleStretch(const Quat& u, Vec3& k) {
    Quat best;
    double bestW = -1.0;
    for (const Quat& p : axisPermutations()) {
        double w = std::fabs((u * p).w);
        if (w > bestW)
            bestW = w, best = p;
    }
    Mat3 perm = rotationOf(best);
    Vec3 reordered;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            if (std::fabs(perm.m[i][j]) > 0.5)
                reordered[j] = k[i];
    k = reordered;
    return best;
}

}  // namespace affine
