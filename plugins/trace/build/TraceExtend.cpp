/*
 * Surrounds the traced square with strips of faces that carry the image past its edges.
 * buildExtensionFrame orders the exterior's boundary vertices counter-clockwise, fills in missing
 * corners, joins the ring to new extension corners and maps the mesh. placeExtensionCorners later
 * moves just those corners to their world positions, finding them through the indices left in
 * ExtensionCorners. Vertex numbering therefore has to hold between the two calls.
 */
#include "plugins/trace/build/TraceExtend.h"

#include <algorithm>
#include <cmath>

#include "host/mesh/MeshEditing.h"

namespace trace {

namespace {

struct OutlinePoint {
    int side;  // 0 left, 1 bottom, 2 right, 3 top
    int vert;
};

// A boundary vertex and its perimeter position, the key the outline is sorted by.
struct Record {
    int vert;
    float t;
};

// The extended side an outline side belongs to.
int frameSideOf(int outlineSide) {
    // Outline sides count from the left and extended sides from the top, both counter-clockwise,
    // so they differ by one: outline side 0 (left) is extended side 1, and outline side 3 (top)
    // wraps to 0.
    return (outlineSide + 1) % 4;
}

// Where a point of the unit square's boundary lies, counter-clockwise from the top-left corner.
float perimeter(const Point3& p) {
    // Each side covers one unit, so corners fall on whole numbers: top-left 0, bottom-left 1,
    // bottom-right 2, top-right 3. The point (0.25, -0.5) gives 1.75. The left side is tested
    // first, which makes the top-left corner 0 and not 4.
    if (p.x <= -0.5f)
        return 0.5f - p.y;
    if (p.y <= -0.5f)
        return p.x + 1.5f;
    if (p.x >= 0.5f)
        return p.y + 2.5f;
    return 3.5f - p.x;
}

int appendVertex(Mesh& mesh, Point3 p) {  // by value: p may lie in the vertex list
    int v = mesh.getNumVerts();
    mesh.setNumVerts(v + 1, true);
    mesh.verts[v] = p;
    return v;
}

// The three visibility flags belong to the edges a-b, b-c and c-a, in that order.
void appendFace(Mesh& mesh, int a, int b, int c, int matId, int visA, int visB, int visC) {
    int f = mesh.getNumFaces();
    mesh.setNumFaces(f + 1, true);
    Face& face = mesh.faces[f];
    face.setVerts(a, b, c);
    face.flags = 0;
    face.setEdgeVis(0, visA), face.setEdgeVis(1, visB), face.setEdgeVis(2, visC);
    face.setMatID(static_cast<MtlID>(matId));
    face.smGroup = 0;
}

std::vector<Record> outlineRecords(const Mesh& mesh, std::vector<char>& inFrame) {
    AdjEdgeList edges(mesh);
    std::vector<char> seen(mesh.getNumVerts(), 0);
    std::vector<Record> records;
    for (const MEdge& e : edges.edges) {
        // Only open edges of exterior faces count. Holes inside the square have open edges too,
        // and the 0.5 test below keeps their vertices out.
        if (e.f[1] != UNDEFINED || mesh.faces[e.f[0]].getMatID() != kMatExterior)
            continue;
        for (int v : e.v) {
            if (seen[v])
                continue;
            seen[v] = 1;
            const Point3& p = mesh.verts[v];
            if (std::fabs(p.x) >= 0.5f || std::fabs(p.y) >= 0.5f) {
                inFrame[v] = 1;
                records.push_back({v, perimeter(p)});
            }
        }
    }
    std::stable_sort(records.begin(), records.end(),
                     [](const Record& a, const Record& b) { return a.t < b.t; });
    return records;
}

class FrameBuilder {
public:
    FrameBuilder(Mesh& mesh, const ExtensionAmounts& sides, int mode, ExtensionCorners& corners)
        : mesh_(mesh), sides_(sides), mode_(mode), corners_(corners) {}

    void build(BitArray& frameVerts) {
        inFrame_.assign(mesh_.getNumVerts(), 0);
        std::vector<Record> records = outlineRecords(mesh_, inFrame_);
        buildOutline(records);
        buildStrips();
        frameVerts.SetSize(mesh_.getNumVerts());
        for (int v = 0; v < mesh_.getNumVerts(); ++v)
            if (inFrame_[v])
                frameVerts.Set(v);
    }

private:
    // Vertices added by the builder must come through here, so that inFrame_ keeps one entry per
    // mesh vertex.
    int newVertex(Point3 p) {
        int v = appendVertex(mesh_, p);
        inFrame_.push_back(1);
        return v;
    }

    void addCorner(int k, int side) {
        if (cornerActive(sides_, k))
            outline_.push_back({side, newVertex(cornerPosition(k))});
    }

    // Lists the boundary as a ring, with b as the current side and c as the next corner not yet
    // passed. Going from t 0.5 to 1.25 passes corner 1, which has no vertex of its own, so
    // addCorner supplies one if it is active and b becomes 1. A vertex exactly at t 1 is the
    // corner itself and only advances b.
    void buildOutline(const std::vector<Record>& records) {
        int b = -1;
        float prev = 0.0f;
        for (size_t i = 0; i < records.size(); ++i) {
            auto [v, t] = records[i];
            int c = i == 0 ? 0 : static_cast<int>(std::floor(prev)) + 1;
            bool onCorner = false;
            for (; static_cast<float>(c) < t; ++c) {
                ++b;
                addCorner(c, b);
            }
            if (static_cast<float>(c) == t) {
                ++b;
                onCorner = true;
            }
            // A corner vertex also touches the side before it, so it needs a copy even when only
            // that earlier side is extended.
            bool separate =
                sides_.extended(frameSideOf(b)) || (onCorner && cornerActive(sides_, c));
            if (mode_ == 0 && separate) {
                // The copy takes the original's place in the frame set, leaving the original to
                // the traced mesh alone.
                inFrame_[v] = 0;
                int copy = newVertex(mesh_.verts[v]);
                outline_.push_back({b, copy});
            } else {
                outline_.push_back({b, v});
            }
            prev = t;
        }
        // Supplies the corners after the last vertex: if the ring ended on side 2, corner 3 is
        // still to come.
        for (int k = b + 1; k <= 3; ++k)
            addCorner(k, k);
    }

    // Fans each extended side out from the corner where it starts, one face per outline segment,
    // then closes it with a face reaching the corner where it ends. A side of 4 segments thus gets
    // 5 faces. current is the corner the fan turns on; first and last are kept for closing the
    // top.
    void buildStrips() {
        int n = static_cast<int>(outline_.size());
        int current = -1, first = -1, last = -1;
        for (int i = 0; i < n; ++i) {
            auto [b, u] = outline_[i];
            int next = outline_[(i + 1) % n].vert;
            bool change = i == 0 || b > outline_[i - 1].side;
            if (change) {
                int left = i == 0 ? -1 : outline_[i - 1].side;
                int before = current;
                if (cornerActive(sides_, b)) {
                    int e = newVertex(cornerPosition(b));
                    corners_.corner[b] = e;
                    // With both neighbouring sides extended, the outline's corner is enclosed by
                    // strips and no longer belongs to the frame set.
                    if (sides_.extended(b) && sides_.extended((b + 1) % 4))
                        inFrame_[u] = 0;
                    current = e;
                    if (first < 0)
                        first = e;
                    last = e;
                }
                if (left >= 0 && sides_.extended(frameSideOf(left)) && before >= 0)
                    appendFace(mesh_, u, before, current, kMatStripTop + frameSideOf(left), 0, 1,
                               1);
            }
            int side = frameSideOf(b);
            if (sides_.extended(side) && current >= 0)
                appendFace(mesh_, next, u, current, kMatStripTop + side, 1, change ? 1 : 0, 0);
        }
        // The top is the last side of the ring, so its closing face has to return to the first
        // outline vertex and the first corner made.
        if (sides_.extended(kSideTop) && n > 0 && first >= 0)
            appendFace(mesh_, outline_[0].vert, last, first, kMatStripTop, 0, 1, 1);
    }

    Mesh& mesh_;
    const ExtensionAmounts& sides_;
    int mode_;
    ExtensionCorners& corners_;
    std::vector<char> inFrame_;
    std::vector<OutlinePoint> outline_;
};

// Map value of the far edge of a side: the amount as a share of the image size, past the
// image's 0..1. A size of 0 leaves the value at the image edge.
float share(float amount, float size) {
    return size != 0.0f ? amount / size : 0.0f;
}

void setMapU(Mesh& mesh, int tv, float u) {
    if (tv >= 0 && tv < mesh.Map(MAP_UVW).getNumVerts())
        mesh.Map(MAP_UVW).tv[tv].x = u;
}

void setMapV(Mesh& mesh, int tv, float v) {
    if (tv >= 0 && tv < mesh.Map(MAP_UVW).getNumVerts())
        mesh.Map(MAP_UVW).tv[tv].y = v;
}

}  // namespace

bool cornerActive(const ExtensionAmounts& sides, int k) {
    return sides.extended(k) || sides.extended((k + 1) % 4);
}

Point3 cornerPosition(int k) {
    static const Point3 kCorners[4] = {
        {-0.5f, 0.5f, 0.0f}, {-0.5f, -0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}};
    return kCorners[k];
}

void buildExtensionFrame(Mesh& mesh, const ExtensionAmounts& sides, int extendMode,
                         ExtensionCorners& corners, BitArray& frameVerts) {
    corners = ExtensionCorners{};
    frameVerts.SetSize(mesh.getNumVerts());
    if (sides.any())
        FrameBuilder(mesh, sides, extendMode, corners).build(frameVerts);
    // Mapping comes after the frame so that the appended vertices receive map values as well, and
    // it runs even when no side is extended.
    Matrix3 tm;
    tm.IdentityMatrix();
    tm.SetScale(Point3(2.0f, 2.0f, 2.0f));
    ApplyPlanarMap(mesh, 1, tm);
}

bool placeExtensionCorners(Mesh& mesh, const ExtensionAmounts& sides, float width, float length,
                           const ExtensionCorners& corners,
                           const std::vector<ExtensionWallLink>& wallLinks,
                           TraceProgress& progress) {
    // For a length of 50 and a top amount of 10, vTop is 1.2 and the top corners go to y 35. With
    // a length of 0 the value stays at 1.
    float vTop = share(sides.top, length) + 1.0f;
    float uLeft = -share(sides.left, width);
    float vBottom = -share(sides.bottom, length);
    float uRight = share(sides.right, width) + 1.0f;
    bool mapped = mesh.mapSupport(1);
    // Reaches a corner's front and back copy alike, skipping unset slots. The same index serves as
    // vertex and map vertex, so the two numberings must agree for the corners.
    auto place = [&](int k, auto fn) {
        for (int v : {corners.corner[k], corners.back[k]})
            if (v >= 0 && v < mesh.getNumVerts())
                fn(v);
    };
    // Each side moves one coordinate of its two corners. A corner shared by two extended sides is
    // visited twice and gets x from one and y from the other.
    for (int k : {0, 3})
        if (sides.top > 0.0f)
            place(k, [&](int v) {
                mesh.verts[v].y = length * 0.5f + sides.top;
                if (mapped)
                    setMapV(mesh, v, vTop);
            });
    for (int k : {0, 1})
        if (sides.left > 0.0f)
            place(k, [&](int v) {
                mesh.verts[v].x = width * -0.5f - sides.left;
                if (mapped)
                    setMapU(mesh, v, uLeft);
            });
    for (int k : {1, 2})
        if (sides.bottom > 0.0f)
            place(k, [&](int v) {
                mesh.verts[v].y = length * -0.5f - sides.bottom;
                if (mapped)
                    setMapV(mesh, v, vBottom);
            });
    for (int k : {2, 3})
        if (sides.right > 0.0f)
            place(k, [&](int v) {
                mesh.verts[v].x = width * 0.5f + sides.right;
                if (mapped)
                    setMapU(mesh, v, uRight);
            });
    for (const ExtensionWallLink& link : wallLinks) {
        if (mapped) {
            bool across = link.side == kSideTop || link.side == kSideBottom;
            // Walls along the top and bottom take U from the image's left and right ends. Walls
            // along the left and right run down the image, so their U takes the vertical values
            // instead.
            float firstU = across ? uLeft : vTop, secondU = across ? uRight : vBottom;
            if (link.firstFront >= 0) {
                setMapU(mesh, link.firstFront, firstU);
                setMapU(mesh, link.firstBack, firstU);
            }
            if (link.secondFront >= 0) {
                setMapU(mesh, link.secondFront, secondU);
                setMapU(mesh, link.secondBack, secondU);
            }
        }
        // Stopping here leaves the corners already moved and the earlier links already mapped;
        // nothing is rolled back.
        if (!progress.poll())
            return false;
    }
    return true;
}

}  // namespace trace
