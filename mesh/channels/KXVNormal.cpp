#include <algorithm>
#include <cfloat>

#include "host/mesh/Mesh.h"
#include "mesh/KXMesh.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

namespace {

// Face normals shorter than this stay unnormalised rather than blow up.
constexpr float kFaceNormalEpsilon = FLT_EPSILON;

KXPoint3 normalizedSum(const KXPoint3& a, const KXPoint3& b) {
    KXPoint3 n = a + b;
    n.normalize(0.0f);
    return n;
}

}  // namespace

KXVNormal& KXVNormal::operator+=(const KXVNormal& o) {
    bits |= o.bits;
    normal = normalizedSum(normal, o.normal);
    corners.insert(corners.end(), o.corners.begin(), o.corners.end());
    return *this;
}

KXVNormal KXVNormal::operator+(const KXVNormal& o) const {
    KXVNormal sum(normalizedSum(normal, o.normal), bits | o.bits);
    sum.corners = o.corners;
    sum.corners.insert(sum.corners.end(), corners.begin(), corners.end());
    return sum;
}

bool KXVNormalMap::buildFaceNormals(KXMesh& mesh) {
    const int n = mesh.getNumFaces();
    clear();
    setNumFaces(n, false, KXMapFace());
    setNumValues(3 * n, false);
    parallelForEach(0, n, [&](int f) {
        const KXPoint3 normal = mesh.getFaceNormal(f, kFaceNormalEpsilon);
        const int groups = mesh.getFace(f).smoothing;
        for (int k = 0; k < 3; ++k) {
            KXVNormal& value = values_[3 * f + k];
            value.normal = normal;
            value.bits = groups;
            value.corners.push_back({f, k});
            faces_[f].v[k] = 3 * f + k;
        }
    });
    return true;
}

namespace {

// The corners of each vertex, one per face (a face that uses the vertex twice is listed once),
// in ascending face order.
std::vector<std::vector<KXFaceCorner>> cornersByVertex(const KXMesh& mesh) {
    std::vector<std::vector<KXFaceCorner>> corners(mesh.getNumVerts());
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        for (int k = 0; k < 3; ++k) {
            auto& list = corners[mesh.getFace(f).v[k]];
            if (list.empty() || list.back().face != f)
                list.push_back({f, k});
        }
    }
    return corners;
}

// Adds one corner's normal to the values of its vertex (those from `first` on): it joins the
// first value that shares a smoothing bit, and later values that share a bit with the grown
// value are merged into it.
void mergeCorner(std::vector<KXVNormal>& values, size_t first, KXVNormal r) {
    size_t target = values.size();
    for (size_t h = first; h < values.size();) {
        if (target == values.size()) {
            if (values[h].bits & r.bits) {
                values[h] += r;
                target = h;
            }
            ++h;
        } else if (values[h].bits & values[target].bits) {
            values[target] += values[h];
            values.erase(values.begin() + static_cast<long>(h));
        } else {
            ++h;
        }
    }
    if (target == values.size())
        values.push_back(std::move(r));
}

}  // namespace

bool KXVNormalMap::buildFromSmoothing(KXMesh& mesh) {
    clear();
    setNumFaces(mesh.getNumFaces(), false, KXMapFace());
    values_.reserve(static_cast<size_t>(mesh.getNumVerts()));
    const auto corners = cornersByVertex(mesh);
    for (const auto& list : corners) {
        const size_t first = values_.size();
        for (const KXFaceCorner& c : list) {
            KXVNormal r(mesh.getFaceNormal(c.face, kFaceNormalEpsilon),
                        mesh.getFace(c.face).smoothing);
            r.corners.push_back(c);
            mergeCorner(values_, first, std::move(r));
        }
    }
    parallelForEach(0, getNumValues(), [this](int a) {
        for (const KXFaceCorner& c : values_[a].corners)
            faces_[c.face].v[c.corner] = a;
    });
    // A corner that repeats a vertex of its face shares the value of the first such corner.
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const KXFace& face = mesh.getFace(f);
        for (int k = 0; k < 3; ++k) {
            for (int j = 0; j < 3 && faces_[f].v[k] < 0; ++j) {
                if (j != k && face.v[j] == face.v[k])
                    faces_[f].v[k] = faces_[f].v[j];
            }
        }
    }
    return true;
}

bool KXVNormalMap::toMesh(::Mesh& mesh) const {
    MeshNormalSpec* spec = mesh.GetSpecifiedNormals();
    if (!spec) {
        mesh.SpecifyNormals();
        spec = mesh.GetSpecifiedNormals();
    }
    if (!spec)
        return false;
    spec->SetParent(&mesh);
    if (spec->GetNumFaces() != mesh.numFaces) {
        spec->FAlloc(mesh.numFaces, false);
        spec->SetNumFaces(mesh.numFaces);
    }
    if (spec->GetNumNormals() != getNumValues()) {
        spec->NAlloc(getNumValues(), false);
        spec->SetNumNormals(getNumValues());
    }
    if ((mesh.numFaces > 0 && !spec->GetFaceArray()) ||
        (getNumValues() > 0 && !spec->GetNormalArray()))
        return false;
    parallelForEach(0, getNumValues(), [&](int i) { spec->Normal(i) = values_[i].normal; });
    // A channel longer than the host's face list writes only the faces the host has.
    const int faces = std::min(getNumFaces(), spec->GetNumFaces());
    parallelForEach(0, faces, [&](int f) {
        MeshNormalFace& face = spec->Face(f);
        for (int k = 0; k < 3; ++k)
            face.SetNormalID(k, faces_[f].v[k]);
        face.SpecifyAll();
    });
    spec->SetFlag(MESH_NORMAL_NORMALS_BUILT);
    spec->GetNormalExplicitBits().SetAll();
    return true;
}

}  // namespace Kalvex
