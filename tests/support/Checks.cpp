/*
 * Judges meshes for the tests and reports what is wrong as gtest failures. Two checks work
 * straight on the live faces, one tallying directed edges and one summing signed volume, while the
 * exact check first copies the mesh into a checks::Fracture and hands that to checks::judge. All
 * three skip faces flagged kFaceDeleted; the channel check does not look at that flag.
 */
#include "tests/support/Checks.h"

#include <cmath>

#include <gtest/gtest.h>

#include "tools/checks/Fracture.h"
#include "tools/checks/Judge.h"
#include "tools/checks/PieceChecks.h"

using namespace Kalvex;

namespace KalvexTest {

void expectClosed(const KXMesh& mesh) {
    // Edges are tallied by vertex index, so two corners at one position but with different indices
    // leave their edges unmatched.
    checks::EdgeTally edges;
    for (const KXFace& f : mesh.getFaces())
        if (!(f.flags & kFaceDeleted))
            edges.add(f.v[0], f.v[1], f.v[2]);
    auto unmatched = edges.unmatched();
    // At most five edges are listed, so a badly torn mesh does not flood the log; the check after
    // the loop still gives the full count.
    for (size_t i = 0; i < unmatched.size() && i < 5; ++i) {
        auto [edge, excess] = unmatched[i];
        ADD_FAILURE() << "edge " << edge.first << "->" << edge.second << " used " << excess
                      << " times more than its reverse";
    }
    EXPECT_EQ(unmatched.size(), 0u) << "directed edges without a matching reverse";
}

double meshVolume(const KXMesh& mesh) {
    checks::VolumeSum volume;
    auto corner = [&](int v, double(&out)[3]) {
        KXPoint3 p = mesh.getVertPos(v);
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
    };
    for (const KXFace& f : mesh.getFaces()) {
        if (f.flags & kFaceDeleted)
            continue;
        double a[3], b[3], c[3];
        corner(f.v[0], a);
        corner(f.v[1], b);
        corner(f.v[2], c);
        volume.add(a, b, c);
    }
    return volume.volume();
}

void expectVolume(const KXMesh& mesh, double expected, double relativeTolerance) {
    double v = meshVolume(mesh);
    // The 1e-9 keeps some allowance when the expected volume is 0. For 10000 at 1e-3 the allowance
    // is 10 either way.
    EXPECT_NEAR(v, expected, std::fabs(expected) * relativeTolerance + 1e-9)
        << "mesh volume " << v << ", expected " << expected;
}

namespace {

// The live faces by element, or by connected part when the mesh has no elements.
checks::Fracture fractureOf(const KXMesh& mesh) {
    checks::Fracture f;
    // Every vertex is copied, used or not, so that face indices serve unchanged as point indices.
    for (int v = 0; v < mesh.getNumVerts(); ++v) {
        const KXPoint3 p = mesh.getVertPos(v);
        f.points.push_back({p.x, p.y, p.z});
    }
    const bool byElement = mesh.getNumElements() > 0;
    f.pieces.resize(byElement ? mesh.getNumElements() : 1);
    for (const KXFace& face : mesh.getFaces()) {
        if (face.flags & kFaceDeleted)
            continue;
        int piece = 0;
        if (byElement && face.polygon >= 0)
            piece = mesh.getPolygons()[face.polygon].element;
        // A face whose element is out of range goes to piece 0, as does one without a polygon, so
        // no live face escapes the judge.
        if (piece < 0 || piece >= static_cast<int>(f.pieces.size()))
            piece = 0;
        f.pieces[piece].tris.push_back({face.v[0], face.v[1], face.v[2]});
    }
    // An element whose faces are all deleted has left an empty piece behind.
    std::erase_if(f.pieces, [](const checks::Piece& p) { return p.tris.empty(); });
    return byElement ? f : checks::splitParts(f);
}

// ASSERT returns from this function at the first mismatch, so it has to return void; the caller
// still goes on to the next kind of map.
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

void expectSound(const KXMesh& mesh, std::optional<double> volume, double relativeTolerance) {
    checks::Expectation expect;
    expect.volume = volume;
    expect.tolerance = relativeTolerance;
    const checks::Verdict verdict = checks::judge(fractureOf(mesh), expect);
    EXPECT_TRUE(verdict.good) << checks::describe(verdict);
}

void expectChannelsInStep(const KXMesh& mesh) {
    if (mesh.hasUVWMaps())
        expectInStep(mesh, mesh.getUVWMaps(), "UVW");
    if (mesh.hasColorMaps())
        expectInStep(mesh, mesh.getColorMaps(), "colour");
    if (mesh.hasVNormalMaps())
        expectInStep(mesh, mesh.getVNormalMaps(), "normal");
}

}  // namespace KalvexTest
