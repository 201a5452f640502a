#include "tests/support/Checks.h"

#include <cmath>
#include <map>
#include <utility>

#include <gtest/gtest.h>

using namespace Kalvex;

namespace KalvexTest {

void expectClosed(const KXMesh& mesh) {
    std::map<std::pair<int, int>, int> uses;
    for (const KXFace& f : mesh.getFaces()) {
        if (f.flags & kFaceDeleted)
            continue;
        for (int k = 0; k < 3; ++k)
            ++uses[{f.v[k], f.v[(k + 1) % 3]}];
    }
    int unmatched = 0;
    for (const auto& [edge, count] : uses) {
        auto reverse = uses.find({edge.second, edge.first});
        int back = reverse == uses.end() ? 0 : reverse->second;
        if (back != count) {
            if (unmatched++ < 5)
                ADD_FAILURE() << "edge " << edge.first << "->" << edge.second << " used " << count
                              << " times, its reverse " << back;
        }
    }
    EXPECT_EQ(unmatched, 0) << "directed edges without a matching reverse";
}

double meshVolume(const KXMesh& mesh) {
    double volume = 0.0;
    for (const KXFace& f : mesh.getFaces()) {
        if (f.flags & kFaceDeleted)
            continue;
        KXPoint3 a = mesh.getVertPos(f.v[0]), b = mesh.getVertPos(f.v[1]),
                 c = mesh.getVertPos(f.v[2]);
        // Signed tetrahedron volume against the origin, in double to keep large meshes exact.
        volume += (double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) -
                   double(a.y) * (double(b.x) * c.z - double(b.z) * c.x) +
                   double(a.z) * (double(b.x) * c.y - double(b.y) * c.x)) /
                  6.0;
    }
    return volume;
}

void expectVolume(const KXMesh& mesh, double expected, double relativeTolerance) {
    double v = meshVolume(mesh);
    EXPECT_NEAR(v, expected, std::fabs(expected) * relativeTolerance + 1e-9)
        << "mesh volume " << v << ", expected " << expected;
}

namespace {

template <class Maps>
void expectInStep(const KXMesh& mesh, const Maps& maps, const char* kind) {
    for (const auto& [id, channel] : maps) {
        ASSERT_EQ(channel.getNumFaces(), mesh.getNumFaces()) << kind << " channel " << id;
        for (const KXMapFace& mf : channel.getFaces()) {
            for (int v : mf.v) {
                ASSERT_GE(v, 0) << kind << " channel " << id;
                ASSERT_LT(v, channel.getNumValues()) << kind << " channel " << id;
            }
        }
    }
}

}  // namespace

void expectChannelsInStep(const KXMesh& mesh) {
    if (mesh.hasUVWMaps())
        expectInStep(mesh, mesh.getUVWMaps(), "UVW");
    if (mesh.hasColorMaps())
        expectInStep(mesh, mesh.getColorMaps(), "colour");
    if (mesh.hasVNormalMaps())
        expectInStep(mesh, mesh.getVNormalMaps(), "normal");
}

}  // namespace KalvexTest
