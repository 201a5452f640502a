/*
 * Covers three separate host services: transform packets applied to a Matrix3Control, detaching
 * faces from a mesh, and making node names unique. The control test is one running sequence in
 * which each step starts from the value the last one left.
 */
#include <gtest/gtest.h>

#include "host/mesh/MeshDelta.h"
#include "host/scene/Hold.h"
#include "host/scene/HostApp.h"
#include "host/scene/Matrix3Control.h"
#include "host/scene/ModContexts.h"

namespace {

bool near(const Point3& a, const Point3& b) {
    return (a - b).Length() < 1e-5f;
}

TEST(Matrix3ControlTest, PacketsMoveTurnAndScaleTheValueAndUndoPutsItBack) {
    Matrix3Control c;
    Matrix3 identity;
    SetXFormPacket set(ScaleMatrix(Point3(2.0f, 2.0f, 2.0f)) *
                       TransMatrix(Point3(1.0f, 0.0f, 0.0f)));
    c.SetValue(0, &set, 1, CTRL_ABSOLUTE);
    SetXFormPacket move(Point3(0.0f, 3.0f, 0.0f), identity, identity);
    theHold.Begin();
    c.SetValue(0, &move, 1, CTRL_RELATIVE);
    theHold.Accept(L"Move");
    // The move is added in the parent's space: (1, 0, 0) plus (0, 3, 0), not doubled by the
    // value's own scale of 2.
    EXPECT_TRUE(near(c.Value().GetTrans(), Point3(1.0f, 3.0f, 0.0f)));
    // A turn about the value's own origin keeps its place and its scale.
    SetXFormPacket turn(Quat::FromAxisAngle(Point3::ZAxis, 1.5707964f), true, identity, identity);
    c.SetValue(0, &turn, 1, CTRL_RELATIVE);
    EXPECT_TRUE(near(c.Value().GetTrans(), Point3(1.0f, 3.0f, 0.0f)));
    // Row 0 was (2, 0, 0); a quarter turn about Z brings it to (0, 2, 0), and its length still
    // shows the scale.
    EXPECT_TRUE(near(c.Value().GetRow(0), Point3(0.0f, 2.0f, 0.0f)));
    // An absolute move places the value and keeps the rest.
    SetXFormPacket place(Point3(-5.0f, 0.0f, 0.0f), identity, identity);
    c.SetValue(0, &place, 1, CTRL_ABSOLUTE);
    EXPECT_TRUE(near(c.Value().GetTrans(), Point3(-5.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(near(c.Value().GetRow(0), Point3(0.0f, 2.0f, 0.0f)));
    // A relative read takes the caller's matrix as the parent: the value applies first.
    Matrix3 m = TransMatrix(Point3(1.0f, 0.0f, 0.0f));
    Interval valid = FOREVER;
    c.GetValue(0, &m, valid, CTRL_RELATIVE);
    // The value's -5 followed by the parent's shift of 1 gives -4.
    EXPECT_TRUE(near(m.GetTrans(), Point3(-4.0f, 0.0f, 0.0f)));

    // Drops the move recorded earlier, so that the one undo below can only take back the move made
    // here.
    theHold.ClearStacks();
    theHold.Begin();
    c.SetValue(0, &move, 1, CTRL_RELATIVE);
    theHold.Accept(L"Move");
    ASSERT_TRUE(theHold.Undo());
    EXPECT_TRUE(near(c.Value().GetTrans(), Point3(-5.0f, 0.0f, 0.0f)));
    theHold.ClearStacks();
}

// Two triangles apart, with a texture channel: detaching one copies it alone and renumbered.
TEST(MeshDetachTest, DetachCopiesTheFacesWithWhatTheyUseAndDeletesOnRequest) {
    Mesh mesh;
    mesh.setNumVerts(6);
    // Each vertex carries its index as x, and each texture vertex as y, so the checks below can
    // tell which source vertex a copy came from.
    for (int v = 0; v < 6; ++v)
        mesh.verts[v] = Point3(static_cast<float>(v), 0.0f, 0.0f);
    mesh.setNumFaces(2);
    mesh.faces[0].setVerts(0, 1, 2);
    mesh.faces[1].setVerts(3, 4, 5);
    mesh.faces[1].setMatID(7);
    mesh.setMapSupport(1, true);
    MeshMap& map = mesh.Map(1);
    map.setNumVerts(6);
    for (int v = 0; v < 6; ++v)
        map.tv[v] = Point3(0.0f, static_cast<float>(v), 0.0f);
    for (int f = 0; f < 2; ++f)
        for (int k = 0; k < 3; ++k)
            map.tf[f].t[k] = static_cast<uint32_t>(3 * f + k);
    BitArray second(2);
    second.Set(1);
    Mesh out;
    MeshDelta().Detach(mesh, &out, second, TRUE, FALSE, FALSE);
    ASSERT_EQ(out.getNumFaces(), 1);
    ASSERT_EQ(out.getNumVerts(), 3);
    EXPECT_EQ(out.faces[0].getMatID(), 7);
    // The copy's vertices are numbered from 0 again, but x = 3 shows that this corner was vertex 3
    // of the source.
    EXPECT_EQ(out.verts[out.faces[0].v[0]], Point3(3.0f, 0.0f, 0.0f));
    // The third corner of face 1 used texture vertex 3 * 1 + 2 = 5.
    EXPECT_EQ(out.Map(1).tv[out.Map(1).tf[0].t[2]], Point3(0.0f, 5.0f, 0.0f));
    EXPECT_EQ(mesh.getNumFaces(), 2);
    // With no target and the fifth argument TRUE the face is only deleted, and its three vertices,
    // used by no other face, go with it.
    MeshDelta().Detach(mesh, nullptr, second, TRUE, TRUE, FALSE);
    EXPECT_EQ(mesh.getNumFaces(), 1);
    EXPECT_EQ(mesh.getNumVerts(), 3);
}

TEST(ModContextsTest, UniqueNamesCountOnFromTheNumberTheyEndWith) {
    HostApp& app = HostApp::Get();
    // The host is shared by the tests in this program, and nodes left by another one could already
    // hold these names.
    app.ResetScene();
    for (const MCHAR* n : {L"Box", L"Box_s_", L"Box_s_001"})
        app.CreateObjectNode(CreateNewTriObject())->SetName(n);
    MSTR fresh(L"Sphere");
    MakeNameUnique(fresh);
    EXPECT_EQ(fresh, MSTR(L"Sphere"));
    MSTR name(L"Box_s_");
    MakeNameUnique(name);
    // The plain name is taken and so is 001, so the count goes on to 002.
    EXPECT_EQ(name, MSTR(L"Box_s_002"));
    app.ResetScene();
}

}  // namespace
