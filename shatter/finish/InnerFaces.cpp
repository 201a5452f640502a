/*
 * Gives the faces of a result mesh their material id and texture coordinates. mapInnerFacesUVW
 * rebuilds each input channel in two steps: faces with a source face copy or blend its
 * coordinates, then boxMapInnerFaces writes a box projection over the inner ones. The projection
 * picks a box side from the face normal in the mapping frame and sends the corners through that
 * side's inverted matrix. Face i owns values 3i to 3i + 2, so the parallel loops never write to
 * the same slot.
 */
#include "shatter/finish/InnerFaces.h"

#include <cfloat>
#include <cmath>

#include "mesh/parallel/KXParallel.h"

namespace Kalvex::Shatter {

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
constexpr float kNormalEpsilon = FLT_EPSILON;
constexpr unsigned kLowFlagBits = 0xFFFFu;

// The turn of the mapping frame that looks at each box side.
KXMatrix4 sideRotation(int side, KXMatrix4 m) {
    // Side 4 has no case of its own: +z looks along the unturned frame, and the other sides are
    // turns away from it.
    switch (side) {
        case 0:
            m.rotateY(kHalfPi);
            m.rotateX(kHalfPi);
            break;
        case 1:
            m.rotateY(-kHalfPi);
            m.rotateX(kHalfPi);
            break;
        case 2:
            m.rotateX(-kHalfPi);
            m.rotateY(kPi);
            break;
        case 3:
            m.rotateX(kHalfPi);
            break;
        case 5:
            m.rotateY(kPi);
            break;
        default:
            break;
    }
    return m;
}

int largestAxis(const KXPoint3& v) {
    const float a[3] = {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
    int k = 0;
    for (int i = 1; i < 3; ++i) {
        // The strict comparison settles ties for the earlier axis: (1, -1, 0.5) gives axis 0.
        if (a[i] > a[k])
            k = i;
    }
    return k;
}

int sideThrough(const KXMatrix4& inverseFrame, KXPoint3 normal) {
    // Written as a negated test so that a NaN length takes the fallback as well.
    if (!(normal.length() > 0.0f))
        normal = KXPoint3(0.0f, 0.0f, 1.0f);
    const KXPoint3 n = inverseFrame.vectorTransform(normal);
    const int k = largestAxis(n);
    const float c = k == 0 ? n.x : (k == 1 ? n.y : n.z);
    // Axis and sign make the side number: (0.1, -0.9, 0.2) in the frame has axis 1 and a negative
    // component, so 2 * 1 + 1 = 3, the -y side.
    return 2 * k + (c < 0.0f ? 1 : 0);
}

KXMatrix4 frameInverse(const KXMatrix4& t) {
    KXMatrix4 m = t;
    // A direction has no position, so only the turn and scale of the frame are inverted.
    m.noTrans();
    m.invert();
    return m;
}

}  // namespace

void setInnerFaceMaterial(unsigned id, KXMesh& mesh) {
    for (KXFace& face : mesh.getFaces()) {
        // The mask clears the old material bits first; otherwise the old and new ids would be
        // merged bit by bit.
        if (face.flags & kFaceInner)
            face.flags = (id << kFaceMatIdShift) | (face.flags & kLowFlagBits);
    }
}

BoxMapParams BoxMapParams::fromGizmo(const KXMatrix4& gizmo, float mapScale) {
    BoxMapParams p;
    p.transform = gizmo;
    // The same factor on all three axes keeps the proportions of the mapping; a map scale of 2
    // gives 78.74.
    const float s = mapScale * kUnitsPerMapScale;
    p.transform.preScale(KXPoint3(s, s, s));
    return p;
}

int BoxMapParams::sideOf(KXPoint3 normal) const {
    // Inverts the frame on every call, which is why boxMapInnerFaces inverts it once and calls
    // sideThrough itself.
    return sideThrough(frameInverse(transform), normal);
}

void BoxMapParams::buildSideMatrices(SideMatrices& out) const {
    for (int side = 0; side < 6; ++side) {
        // Scale, flips and mode are left out here and applied by mapPoint alone; the two give the
        // same mapping while those fields keep their defaults.
        KXMatrix4 m = sideRotation(side, KXMatrix4(true)) * transform;
        m.invert();
        out[static_cast<std::size_t>(side)] = m;
    }
}

KXPoint3 BoxMapParams::mapPoint(const KXPoint3& point, int side) const {
    if (mode != kBoxMode)
        return KXPoint3(0.0f);
    KXMatrix4 start(true);
    // The scale goes in before the inversion, so it works the other way round on the coordinates:
    // 2 on all axes halves the distance between mapped points.
    start.setScale(scale);
    KXMatrix4 m = sideRotation(side, start) * transform;
    m.invert();
    KXPoint3 p = m.pointTransform(point);
    if (flipU)
        p.x = -p.x;
    if (flipV)
        p.y = -p.y;
    if (flipW)
        p.z = -p.z;
    return p;
}

void boxMapInnerFaces(const KXMesh& mesh, KXMap<KXPoint3>& channel, const BoxMapParams& params,
                      unsigned flagMask) {
    BoxMapParams::SideMatrices sides;
    params.buildSideMatrices(sides);
    const KXMatrix4 inverseFrame = frameInverse(params.transform);
    const int numFaces = mesh.getNumFaces();
    // Both arrays reach their full size before the parallel loop, whose workers then write only to
    // slots that exist. They are grown but not shrunk: 100 faces need at least 300 values.
    if (channel.getNumValues() < 3 * numFaces)
        channel.setNumValues(3 * numFaces, true);
    if (channel.getNumFaces() < numFaces)
        channel.setNumFaces(numFaces, true, KXMapFace());
    parallelForEach(0, numFaces, [&](int i) {
        const KXFace& face = mesh.getFace(i);
        if (!(face.flags & flagMask))
            return;
        KXPoint3 normal;
        // A face without a normal is projected through side 0, not through the +z fallback inside
        // sideThrough.
        const int side =
            mesh.getFaceNormal(i, kNormalEpsilon, normal) ? sideThrough(inverseFrame, normal) : 0;
        for (int k = 0; k < 3; ++k) {
            channel.setValue(3 * i + k, sides[static_cast<std::size_t>(side)].pointTransform(
                                            mesh.getVertPos(face.v[k])));
        }
        channel.setFace(i, KXMapFace(3 * i, 3 * i + 1, 3 * i + 2));
    });
}

void mapInnerFacesUVW(const KXMesh& input, KXMesh& result, const BoxMapParams& params,
                      const VertexSourceWeights& weights, FaceSource source) {
    if (result.hasUVWMaps() || !input.hasUVWMaps())
        return;
    const int numFaces = result.getNumFaces();
    for (const auto& [id, from] : input.getUVWMaps()) {
        KXMap<KXPoint3>& out = result.getUVWMap(id);
        out.setName(from.getName());
        out.setNumFaces(numFaces, false, KXMapFace());
        out.clearValues();
        out.setNumValues(3 * numFaces, false);
        // Before C++20 a lambda cannot capture a structured binding, so the loop reads the channel
        // through this plain reference.
        const KXMap<KXPoint3>& in = from;
        parallelForEach(0, numFaces, [&](int i) {
            const KXFace& face = result.getFace(i);
            const int c = sourceFaceOf(face, source);
            if (c < 0 || c >= in.getNumFaces())
                return;
            const KXMapFace a = in.getFace(c);
            if (a[0] < 0 || a[1] < 0 || a[2] < 0)
                return;
            for (int k = 0; k < 3; ++k) {
                KXPoint3 value;
                if (face.flags & kFaceSliced) {
                    const auto& entry = weights[static_cast<std::size_t>(face.v[k])];
                    const auto w = entry.find(c);
                    const KXPoint3 uvw = w != entry.end() ? w->second : KXPoint3(0.0f);
                    // Weights (0.5, 0.5, 0) between values (0, 0, 0) and (1, 0, 0) give (0.5, 0,
                    // 0). A corner without weights ends at zero.
                    value = (in.getValue(a[0]) * uvw.x + in.getValue(a[1]) * uvw.y) +
                            in.getValue(a[2]) * uvw.z;
                } else {
                    value = in.getValue(a[k]);
                }
                out.setValue(3 * i + k, value);
            }
            out.setFace(i, KXMapFace(3 * i, 3 * i + 1, 3 * i + 2));
        });
        // Must follow the loop above: an inner face that also has a source face would otherwise
        // keep the copied coordinates.
        boxMapInnerFaces(result, out, params, kFaceInner);
    }
    result.setUVWMapsValid();
}

}  // namespace Kalvex::Shatter
