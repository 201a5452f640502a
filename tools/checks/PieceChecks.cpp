#include "tools/checks/PieceChecks.h"

#include <cmath>
#include <cstdio>

#include "host/mesh/Mesh.h"

namespace checks {

void EdgeTally::add(int a, int b, int c) {
    ++uses_[{a, b}];
    ++uses_[{b, c}];
    ++uses_[{c, a}];
}

std::vector<std::pair<std::pair<int, int>, int>> EdgeTally::unmatched() const {
    std::vector<std::pair<std::pair<int, int>, int>> out;
    for (const auto& [edge, count] : uses_) {
        auto reverse = uses_.find({edge.second, edge.first});
        int back = reverse == uses_.end() ? 0 : reverse->second;
        if (count > back)
            out.push_back({edge, count - back});
    }
    return out;
}

void VolumeSum::add(const double (&a)[3], const double (&b)[3], const double (&c)[3]) {
    if (!anchored_) {
        for (int k = 0; k < 3; ++k)
            origin_[k] = a[k];
        anchored_ = true;
    }
    double p[3], q[3], r[3];
    for (int k = 0; k < 3; ++k) {
        p[k] = a[k] - origin_[k];
        q[k] = b[k] - origin_[k];
        r[k] = c[k] - origin_[k];
    }
    sum_ += p[0] * (q[1] * r[2] - q[2] * r[1]) - p[1] * (q[0] * r[2] - q[2] * r[0]) +
            p[2] * (q[0] * r[1] - q[1] * r[0]);
}

Verdict judge(const std::vector<PieceTally>& pieces, const Expectation& expect) {
    Verdict v;
    v.pieces = static_cast<int>(pieces.size());
    for (const PieceTally& p : pieces)
        v.volume += p.volume.volume();
    // A piece counts as inside out only beyond the rounding of the whole.
    double noise = 1e-9 * std::fabs(v.volume);
    for (const PieceTally& p : pieces) {
        v.open += !p.edges.closed();
        v.inverted += p.volume.volume() < -noise;
    }
    v.good = v.pieces >= expect.fewestPieces && !v.open && !v.inverted;
    if (expect.volume) {
        v.error = *expect.volume != 0.0 ? v.volume / *expect.volume - 1.0 : v.volume;
        v.good = v.good && std::fabs(*v.error) <= expect.tolerance;
    }
    return v;
}

std::string describe(const Verdict& v) {
    std::string out = std::to_string(v.pieces) + " pieces, " + std::to_string(v.open) + " open, " +
                      std::to_string(v.inverted) + " inside out";
    if (v.error) {
        char text[32];
        std::snprintf(text, sizeof text, "%+.1e", *v.error);
        out += std::string(", volume error ") + text;
    }
    return out;
}

namespace {

void corner(const Mesh& mesh, int v, double (&out)[3]) {
    const Point3& p = mesh.verts[v];
    out[0] = p.x;
    out[1] = p.y;
    out[2] = p.z;
}

template <class Visit>
void eachFace(const Mesh& mesh, Visit visit) {
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const uint32_t* v = mesh.faces[f].v;
        double a[3], b[3], c[3];
        corner(mesh, v[0], a);
        corner(mesh, v[1], b);
        corner(mesh, v[2], c);
        visit(f, v, a, b, c);
    }
}

}  // namespace

std::vector<PieceTally> tallyPieces(const Mesh& mesh, const std::vector<int>& faceGroup) {
    std::vector<PieceTally> pieces;
    eachFace(mesh, [&](int f, const uint32_t* v, auto& a, auto& b, auto& c) {
        int g = f < static_cast<int>(faceGroup.size()) ? faceGroup[f] : -1;
        if (g < 0)
            return;
        if (g >= static_cast<int>(pieces.size()))
            pieces.resize(g + 1);
        pieces[g].edges.add(v[0], v[1], v[2]);
        pieces[g].volume.add(a, b, c);
    });
    return pieces;
}

std::vector<int> facesByPart(const Mesh& mesh) {
    std::vector<int> root(static_cast<size_t>(mesh.getNumVerts()));
    for (size_t v = 0; v < root.size(); ++v)
        root[v] = static_cast<int>(v);
    auto find = [&](int v) {
        while (root[v] != v)
            v = root[v] = root[root[v]];
        return v;
    };
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const uint32_t* v = mesh.faces[f].v;
        for (int k = 1; k < 3; ++k)
            root[find(v[k])] = find(v[0]);
    }
    std::vector<int> part(root.size(), -1), faces;
    int parts = 0;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        int& p = part[find(mesh.faces[f].v[0])];
        if (p < 0)
            p = parts++;
        faces.push_back(p);
    }
    return faces;
}

double meshVolume(const Mesh& mesh) {
    VolumeSum sum;
    eachFace(mesh, [&](int, const uint32_t*, auto& a, auto& b, auto& c) { sum.add(a, b, c); });
    return sum.volume();
}

}  // namespace checks
