/*
 * Carries the input mesh's normals over to a result mesh cut from it. transferFaceAttributes first
 * records where each result vertex lies within the input faces its own faces come from;
 * computeVertexNormals then reads those weights to fill normal channel 0, and restoreVNormals
 * chains the two. Both steps must be given the same meshes and the same source, because the
 * weights are looked up by input face index.
 */
#include "shatter/finish/AttributeTransfer.h"

#include <cfloat>

#include "mesh/geometry/GeometryUtils.h"

namespace Kalvex::Shatter {

namespace {

constexpr float kNormalEpsilon = FLT_EPSILON;
constexpr int kNormalChannel = 0;

// The input face a result face comes from; -1 when it has none the input holds.
int sourceFace(const KXMesh& input, const KXFace& face, FaceSource source) {
    const int f = sourceFaceOf(face, source);
    return f < input.getNumFaces() ? f : -1;
}

KXPoint3 faceNormalOr(const KXMesh& mesh, int f, const KXPoint3& fallback) {
    KXPoint3 n;
    return mesh.getFaceNormal(f, kNormalEpsilon, n) ? n : fallback;
}

bool hasAllCorners(const KXMapFace& m) {
    return m.v[0] >= 0 && m.v[1] >= 0 && m.v[2] >= 0;
}

}  // namespace

void transferFaceAttributes(const KXMesh& input, const KXMesh& result, VertexSourceWeights& weights,
                            FaceSource source) {
    // Starting from empty maps drops the entries of an earlier run, and one map per result vertex
    // lets face.v[k] index them directly.
    weights.assign(static_cast<std::size_t>(result.getNumVerts()), {});
    for (const KXFace& face : result.getFaces()) {
        const int f = sourceFace(input, face, source);
        if (f < 0)
            continue;
        const KXFace& from = input.getFace(f);
        const KXPoint3 a = input.getVertPos(from.v[0]), b = input.getVertPos(from.v[1]),
                       c = input.getVertPos(from.v[2]);
        for (int k = 0; k < 3; ++k) {
            auto& entry = weights[static_cast<std::size_t>(face.v[k])];
            // A vertex shared by several result faces of one input face is worked out once; a
            // vertex on the border of two input faces holds an entry for each. Halfway between
            // corners 0 and 1 the entry is (0.5, 0.5, 0).
            if (!entry.count(f))
                entry.emplace(f, barycentric(a, b, c, result.getVertPos(face.v[k])));
        }
    }
}

bool computeVertexNormals(const KXMesh& input, KXMesh& result, const VertexSourceWeights& weights,
                          FaceSource source) {
    if (result.hasVNormalMaps() || !input.hasVNormalMaps())
        return false;
    const auto found = input.getVNormalMaps().find(kNormalChannel);
    if (found == input.getVNormalMaps().end())
        return false;
    const KXVNormalMap& from = found->second;
    KXVNormalMap& out = result.getVNormalMap(kNormalChannel);
    const int numFaces = result.getNumFaces();
    out.setNumFaces(numFaces, false, KXMapFace());
    out.clearValues();
    out.reserveValues(static_cast<std::size_t>(numFaces) * 3);
    // Input value index to output value index, -1 until first used. Whole faces that shared a
    // normal in the input thus share one in the result.
    std::vector<int> copied(static_cast<std::size_t>(from.getNumValues()), -1);
    const KXPoint3 up(0.0f, 0.0f, 1.0f);

    for (int i = 0; i < numFaces; ++i) {
        const KXFace& face = result.getFace(i);
        const int f = sourceFace(input, face, source);
        // f was checked against the mesh's face count only, so the normal map's own count is
        // tested before reading from it.
        const KXMapFace corners = f >= 0 && f < from.getNumFaces() ? from.getFace(f) : KXMapFace();
        if (f < 0 || !hasAllCorners(corners)) {
            // One value for all three corners makes the face flat; a face too small to have a
            // normal gets up.
            const int value = out.addValue(KXVNormal(faceNormalOr(result, i, up), 0));
            for (int k = 0; k < 3; ++k)
                out.setFaceCorner(i, k, value);
        } else if (face.flags & kFaceSliced) {
            // Blended normals belong to one corner's position, so they bypass copied and each
            // corner adds its own value. With weights (0.5, 0.5, 0), normals (1, 0, 0) and (0, 1,
            // 0) blend to (0.5, 0.5, 0), which is normalised to about (0.707, 0.707, 0).
            const KXPoint3 n0 = from.getValue(corners[0]).getNormal();
            const KXPoint3 n1 = from.getValue(corners[1]).getNormal();
            const KXPoint3 n2 = from.getValue(corners[2]).getNormal();
            for (int k = 0; k < 3; ++k) {
                const auto& entry = weights[static_cast<std::size_t>(face.v[k])];
                const auto w = entry.find(f);
                const KXPoint3 uvw = w != entry.end() ? w->second : KXPoint3(0.0f);
                KXPoint3 n = (n0 * uvw.x + n1 * uvw.y) + n2 * uvw.z;
                // A blend of unit normals is shorter than one; a missing weight gives none.
                if (!n.normalize(0.0f))
                    n = faceNormalOr(result, i, up);
                out.setFaceCorner(i, k, out.addValue(KXVNormal(n, 0)));
            }
        } else {
            for (int k = 0; k < 3; ++k) {
                int& index = copied[static_cast<std::size_t>(corners[k])];
                if (index < 0) {
                    const KXVNormal& n = from.getValue(corners[k]);
                    index = out.addValue(KXVNormal(n.getNormal(), n.bits));
                }
                out.setFaceCorner(i, k, index);
            }
        }
    }
    // The reserve allowed three values per face; shared and flat normals use fewer.
    out.getValues().shrink_to_fit();
    result.setVNormalMapsValid();
    return true;
}

bool restoreVNormals(const KXMesh& input, KXMesh& result, bool on) {
    if (result.hasVNormalMaps()) {
        if (!on)
            result.clearVNormalMaps(true);
        return true;
    }
    if (!input.hasVNormalMaps())
        return false;
    VertexSourceWeights weights;
    transferFaceAttributes(input, result, weights, FaceSource::FaceData);
    return computeVertexNormals(input, result, weights, FaceSource::FaceData);
}

}  // namespace Kalvex::Shatter
