#pragma once

#include <cstdint>
#include <vector>

#include "host/geom/Point3.h"
#include "mesh/channels/KXMap.h"
#include "mesh/core/KXFaceData.h"
#include "mesh/core/KXMeshFlags.h"

struct Face;

namespace Kalvex {

class KXMesh;

// Five 32-bit words: the vertex index reads x, y, z in place with a stride of 20 bytes.
struct KXVertex {
    float x = 0.0f, y = 0.0f, z = 0.0f;
    int flags = 0;
    int scratch = -1;

    KXVertex() = default;
    KXVertex(const KXPoint3& p) : x(p.x), y(p.y), z(p.z) {}  // NOLINT: a point is a vertex
    KXVertex(const Point3& p) : x(p.x), y(p.y), z(p.z) {}    // NOLINT
    KXVertex(const KXPoint3& p, int f, int s) : x(p.x), y(p.y), z(p.z), flags(f), scratch(s) {}
    operator KXPoint3() const { return {x, y, z}; }  // NOLINT
    KXPoint3 pos() const { return {x, y, z}; }
};
static_assert(sizeof(KXVertex) == 20, "the vertex index reads positions with a 20-byte stride");

struct KXEdge {
    int vert0 = -1, vert1 = -1;
    int face0 = -1;
    int16_t side0 = -1;
    int face1 = -1;
    int16_t side1 = -1;
    int flags = 0;

    KXEdge() = default;
    KXEdge(int a, int b) : vert0(a), vert1(b) {}
    bool isOpen() const { return face1 < 0; }

    void setVisible(KXMesh& mesh);
    void clearVisible(KXMesh& mesh);
    void setSelected(KXMesh& mesh);
    void clearSelected(KXMesh& mesh);
};

struct KXFace {
    int v[3] = {-1, -1, -1};
    int e[3] = {-1, -1, -1};
    int polygon = -1;
    unsigned flags = 0;
    int smoothing = -1;

    KXFace() = default;
    KXFace(int a, int b, int c, int smoothingGroups) : v{a, b, c}, smoothing(smoothingGroups) {}
    KXFace(int a, int b, int c) : v{a, b, c} {}
    KXFace(int a, int b, int c, int ea, int eb, int ec) : v{a, b, c}, e{ea, eb, ec} {}
    explicit KXFace(const ::Face& hostFace);

    int getMatID() const { return static_cast<int>(flags >> kFaceMatIdShift); }
    void setMatID(int id) {
        flags = (flags & ~kFaceMatIdMask) | (static_cast<unsigned>(id) << kFaceMatIdShift);
    }

    // The face's data, created empty on first use. A face without a map differs from a face
    // with an empty one: only the latter answers hasFaceDataMap.
    KXFaceDataMap& getFaceDataMap() {
        hasData_ = true;
        return data_;
    }
    const KXFaceDataMap* findFaceDataMap() const { return hasData_ ? &data_ : nullptr; }
    KXFaceDataMap* findFaceDataMap() { return hasData_ ? &data_ : nullptr; }
    bool hasFaceDataMap() const { return hasData_; }
    void releaseFaceDataMap() {
        data_.clear();
        hasData_ = false;
    }

private:
    // Empty whenever hasData_ is false, so the default copies keep the two in step.
    bool hasData_ = false;
    KXFaceDataMap data_;
};

struct KXPolygon {
    std::vector<int> faces;
    int element = -1;
    int flags = 0;
};

struct KXElement {
    std::vector<int> polygons;
    int flags = 0;

    KXElement() = default;
    explicit KXElement(int polygon) : polygons{polygon} {}
};

}  // namespace Kalvex
