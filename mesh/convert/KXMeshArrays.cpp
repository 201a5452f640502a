/*
 * Moves a mesh to and from flat arrays owned by the caller, with three floats per vertex or
 * channel value and three ints per face. getArrayCounts gives the sizes to allocate; getArrays
 * then copies each part whose array matches and reports the others as bits. setFromArrays goes the
 * other way: it checks vertices and faces before it changes the mesh, replaces them, fills one
 * channel of each kind and brings the remaining channels to the new face count. A result of 0 from
 * either means that no mismatch was found.
 */
#include "mesh/KXMesh.h"
#include "mesh/core/KXChannelPadding.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

namespace {

// Codes of getArrays: two bits for the records, then three per channel kind.
constexpr int kArrayVertsMismatch = 0x1;
constexpr int kArrayFacesMismatch = 0x2;
// Each kind's code lies in 0 to 7, so the shifts place UVW in bits 2 to 4, normals in bits 5 to 7
// and colors in bits 8 to 10 without overlap.
constexpr int kArrayUVWShift = 2;
constexpr int kArrayNormalShift = 5;
constexpr int kArrayColorShift = 8;
constexpr int kChannelMismatch = 1;
constexpr int kChannelValuesMismatch = 2;
constexpr int kChannelFacesMismatch = 4;

// Codes of setFromArrays.
constexpr int kSetNoVerts = 1;
constexpr int kSetNoFaces = 2;
constexpr int kSetNullVerts = 4;
constexpr int kSetNullFaces = 8;
// Every code is a bit of its own, so failures of several kinds can be ORed and still told apart:
// UVW without faces and normals without a count give 0x20 | 0x800 = 0x820.
struct ChannelCodes {
    int noValues, noFaces, noCount;
};
constexpr ChannelCodes kSetUVWCodes{0x10, 0x20, 0x400};
constexpr ChannelCodes kSetNormalCodes{0x40, 0x80, 0x800};
constexpr ChannelCodes kSetColorCodes{0x100, 0x200, 0x1000};

constexpr int kArrayChannel = 0;

template <class Maps>
int firstValueCount(const Maps& maps) {
    // begin() of an empty container must not be dereferenced, so a kind without channels counts as
    // 0 values.
    return maps.empty() ? 0 : maps.begin()->second.getNumValues();
}

void copyMapFaces(const std::vector<KXMapFace>& faces, int* out) {
    for (size_t f = 0; f < faces.size(); ++f) {
        for (int k = 0; k < 3; ++k)
            out[3 * f + k] = faces[f][k];
    }
}

// The three-bit code of one channel kind; copies what matches. `value3` writes the three floats
// of one value.
template <class Maps, class Value3>
int exportKind(const Maps& maps, float* values, int* faces, Value3 value3) {
    const bool has = !maps.empty();
    // A kind the mesh lacks must come with two null arrays, and a kind it has needs at least one;
    // otherwise nothing is copied and code 1 is returned alone.
    if (has != (values || faces))
        return kChannelMismatch;
    if (!has)
        return 0;
    const auto& channel = maps.begin()->second;
    // Each array is written only when it is given and there is something to write: an array
    // given for nothing, or none for something, is a mismatch.
    const int numValues = channel.getNumValues();
    int code = 0;
    if ((numValues > 0) != (values != nullptr))
        code = kChannelValuesMismatch;
    else if (values)
        for (int i = 0; i < numValues; ++i)
            value3(channel.getValue(i), values + 3 * i);
    // Tested apart from the values, so one half is still copied when the other fails; both failing
    // gives 2 + 4 = 6. The array must hold three ints per map face of this channel, whose count is
    // read from the channel and not from the mesh.
    if ((channel.getNumFaces() > 0) != (faces != nullptr))
        code += kChannelFacesMismatch;
    else if (faces)
        copyMapFaces(channel.getFaces(), faces);
    return code;
}

void fromPoint(const KXPoint3& p, float* out) {
    out[0] = p.x, out[1] = p.y, out[2] = p.z;
}

// Fills one channel, created on demand, from arrays: `count` values through `setValue` and one map
// face per face.
template <class GetChannel, class SetValue>
int importKind(GetChannel getChannel, int count, const float* values, const int* faces,
               int numFaces, const ChannelCodes& codes, SetValue setValue) {
    // A count below 1 means the kind is not supplied, which is fine as long as both arrays are
    // null as well.
    if (count < 1)
        return (values || faces) ? codes.noCount : 0;
    if (!values)
        return codes.noValues;
    if (!faces)
        return codes.noFaces;
    // The channel is fetched only after the checks, so rejected input does not create an empty
    // one.
    auto& channel = getChannel();
    channel.setNumValues(count, true);
    channel.setNumFaces(numFaces, true, KXMapFace());
    // The channel has its final size before the workers start, and each index writes only its own
    // element, so no locking is needed.
    parallelForEach(0, count, [&](int i) { setValue(channel.getValue(i), values + 3 * i); });
    parallelForEach(0, numFaces, [&](int f) {
        channel.setFace(f, KXMapFace(faces[3 * f], faces[3 * f + 1], faces[3 * f + 2]));
    });
    // A negative result means filled. It has to differ from 0, which means that nothing was
    // supplied and the channel was left alone.
    return -1;
}

// Channels of other ids follow the new face count, so that valid channels stay in step: left at
// their old length they would be written out with map faces for faces that are gone, or
// without map faces for new ones.
template <class Maps>
void fitChannels(Maps& maps, int numFaces) {
    for (auto& [id, channel] : maps) {
        // With 8 new faces a channel of 10 loses its last two map faces; with 12 it is padded by
        // 2, and at equal length the padding is 0.
        if (channel.getNumFaces() > numFaces)
            channel.setNumFaces(numFaces, true, KXMapFace());
        else
            padChannel(channel, numFaces - channel.getNumFaces());
    }
}

}  // namespace

bool KXMesh::getArrayCounts(int* numVerts, int* numFaces, int* numUVW, int* numNormals,
                            int* numColours) const {
    // All five pointers are required, and none is written when one is null.
    if (!numVerts || !numFaces || !numUVW || !numNormals || !numColours)
        return false;
    *numVerts = getNumVerts();
    *numFaces = getNumFaces();
    *numUVW = firstValueCount(uvwMaps_);
    *numNormals = firstValueCount(normalMaps_);
    *numColours = firstValueCount(colorMaps_);
    return true;
}

int KXMesh::getArrays(float* verts, int* faces, float* uvwValues, int* uvwFaces,
                      float* normalValues, int* normalFaces, float* colourValues, int* colourFaces,
                      int* faceSel) const {
    const int numVerts = getNumVerts(), numFaces = getNumFaces();
    int code = 0;
    // A mismatch sets its bit and skips only this part; the parts after it are still exported.
    if ((numVerts > 0) != (verts != nullptr))
        code |= kArrayVertsMismatch;
    else if (verts)
        for (int i = 0; i < numVerts; ++i)
            fromPoint(verts_[i].pos(), verts + 3 * i);
    if ((numFaces > 0) != (faces != nullptr)) {
        code |= kArrayFacesMismatch;
    } else if (faces) {
        for (int f = 0; f < numFaces; ++f) {
            for (int k = 0; k < 3; ++k)
                faces[3 * f + k] = faces_[f].v[k];
            // Selection is written only together with the face indices, so faceSel stays untouched
            // when faces is null or mismatched. It needs one int per face.
            if (faceSel)
                faceSel[f] = (faces_[f].flags & kFaceSelected) ? 1 : 0;
        }
    }
    // A UVW channel with values but a null value array yields 2, which becomes 2 << 2 = 8 in the
    // result; the same fault in the normals becomes 2 << 5 = 64.
    code |= exportKind(uvwMaps_, uvwValues, uvwFaces, fromPoint) << kArrayUVWShift;
    code |= exportKind(normalMaps_, normalValues, normalFaces,
                       [](const KXVNormal& n, float* out) { fromPoint(n.normal, out); })
            << kArrayNormalShift;
    code |= exportKind(colorMaps_, colourValues, colourFaces,
                       [](const KXColor& c, float* out) {
                           // Alpha is not exported, and setFromArrays fills it with 1, so a round
                           // trip through arrays loses it.
                           out[0] = c.r(), out[1] = c.g(), out[2] = c.b();
                       })
            << kArrayColorShift;
    return code;
}

int KXMesh::setFromArrays(int numVerts, const float* verts, int numFaces, const int* faces,
                          int numUVW, const float* uvwValues, const int* uvwFaces, int numNormals,
                          const float* normalValues, const int* normalFaces, int numColours,
                          const float* colourValues, const int* colourFaces, const int* faceSel) {
    // These four checks return at the first failure, before anything is resized, so a result of 1,
    // 2, 4 or 8 leaves the mesh as it was.
    if (numVerts < 1)
        return kSetNoVerts;
    if (numFaces < 1)
        return kSetNoFaces;
    if (!verts)
        return kSetNullVerts;
    if (!faces)
        return kSetNullFaces;
    verts_.resize(numVerts);
    faces_.resize(numFaces);
    parallelForEach(0, numVerts, [&](int i) {
        setVertex(i, KXPoint3(verts[3 * i], verts[3 * i + 1], verts[3 * i + 2]));
    });
    parallelForEach(0, numFaces, [&](int f) {
        for (int k = 0; k < 3; ++k)
            faces_[f].v[k] = faces[3 * f + k];
    });
    valid_ |= kMeshFaces;
    // The box depends on the positions, so it is computed once the vertex loop has finished.
    calcBBox(true);

    int code = 0;
    // Turns an importKind result into state: filled sets the valid bit, anything else is ORed into
    // the code. One rejected kind therefore stops neither the other kinds nor the vertices and
    // faces already stored.
    auto apply = [&](int result, unsigned bit) {
        if (result < 0)
            valid_ |= bit;
        else
            code |= result;
    };
    apply(importKind(
              [this]() -> auto& { return getUVWMap(kArrayChannel); }, numUVW, uvwValues, uvwFaces,
              numFaces, kSetUVWCodes,
              [](KXPoint3& v, const float* in) { v = KXPoint3(in[0], in[1], in[2]); }),
          kMeshUVWMaps);
    apply(importKind(
              [this]() -> auto& { return getVNormalMap(kArrayChannel); }, numNormals, normalValues,
              normalFaces, numFaces, kSetNormalCodes,
              [](KXVNormal& v, const float* in) { v.setNormal(KXPoint3(in[0], in[1], in[2])); }),
          kMeshVNormalMaps);
    apply(importKind(
              [this]() -> auto& { return getColorMap(kArrayChannel); }, numColours, colourValues,
              colourFaces, numFaces, kSetColorCodes,
              [](KXColor& v, const float* in) { v = KXColor(in[0], in[1], in[2], 1.0f); }),
          kMeshColorMaps);
    if (faceSel) {
        for (int f = 0; f < numFaces; ++f) {
            if (faceSel[f])
                faces_[f].flags |= kFaceSelected;
        }
    }
    // Runs after the imports so that kinds just marked valid are included. A channel filled above
    // already has numFaces map faces and is padded by 0.
    if (isValid(kMeshUVWMaps))
        fitChannels(uvwMaps_, numFaces);
    if (isValid(kMeshVNormalMaps))
        fitChannels(normalMaps_, numFaces);
    if (isValid(kMeshColorMaps))
        fitChannels(colorMaps_, numFaces);
    return code;
}

}  // namespace Kalvex
