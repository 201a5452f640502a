#include "PieceFixture.h"

#include <cmath>

#include "shatter/fragment/FaceDataAccess.h"
#include "tests/support/Shapes.h"

using namespace Kalvex;
using namespace Kalvex::Shatter;

namespace KalvexTest {

namespace {

int sideOf(const KXPoint3& n) {
    const float ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
    const int axis = ax >= ay && ax >= az ? 0 : ay >= az ? 1 : 2;
    const float along = axis == 0 ? n.x : axis == 1 ? n.y : n.z;
    return 2 * axis + (along > 0 ? 1 : 0);
}

}  // namespace

CubeRow::CubeRow(int count, float size) {
    for (int i = 0; i < count; ++i)
        elements.push_back(std::make_unique<BoxElement>(i));
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            elements[i]->neighbours[0] = elements[i - 1].get();
        if (i + 1 < count)
            elements[i]->neighbours[1] = elements[i + 1].get();
        const float x = static_cast<float>(i) * size;
        KXMesh piece = toKXMesh(boxData(KXPoint3(x, 0, 0), KXPoint3(x + size, size, size)));
        const int base = mesh.getNumFaces();
        const int vbase = mesh.getNumVerts();
        for (int v = 0; v < piece.getNumVerts(); ++v)
            mesh.addVertex(piece.getVertPos(v));
        KXMap<KXPoint3>& uvw = mesh.getUVWMap(1);
        for (int f = 0; f < piece.getNumFaces(); ++f) {
            const KXFace& src = piece.getFace(f);
            mesh.addFace(src.v[0] + vbase, src.v[1] + vbase, src.v[2] + vbase, 0);
            const int face = base + f;
            const int side = sideOf(piece.getFaceNormal(f, 0.0f));
            KXShatterFaceData data;
            data.elementId = i;
            data.cellSide = side;
            setShatterData(mesh.getFace(face), data);
            elements[i]->addFace(side, face);
            const int value = uvw.addValue(KXPoint3(static_cast<float>(face)));
            uvw.addFace(KXMapFace(value, value, value));
        }
        elements[i]->getBox() += KXPoint3(x, 0, 0);
        elements[i]->getBox() += KXPoint3(x + size, size, size);
    }
    mesh.setUVWMapsValid();
}

Cluster& CubeRow::cluster(const std::vector<int>& ids) {
    Cluster& c = level.addCluster();
    for (int id : ids)
        c.addElement(elements[id].get());
    return c;
}

}  // namespace KalvexTest
