#include <gtest/gtest.h>

#include "host/mesh/MeshDelta.h"

// New faces take the map faces recorded for them, and every other channel in use keeps one map
// face per face.
TEST(MeshDelta, CreatedFacesKeepEveryMapChannelInStep) {
    Mesh m;
    m.setNumVerts(4);
    m.setNumFaces(1);
    m.faces[0].setVerts(0, 1, 2);
    m.setMapSupport(1);
    m.Map(1).setNumVerts(3);
    m.Map(1).tf[0] = TVFace(0, 1, 2);
    m.setMapSupport(2);

    Face wall;
    wall.setVerts(1, 3, 2);
    wall.setMatID(7);
    UVVert values[] = {UVVert(0.0f, 0.0f, 0.5f), UVVert(1.0f, 1.0f, 0.5f)};
    TVFace mapped(3, 4, 3);
    MeshDelta delta(m);
    delta.FCreate(&wall);
    delta.Map(1).VCreate(values, 2);
    delta.Map(1).FCreate(&mapped);
    delta.Apply(m);

    ASSERT_EQ(m.getNumFaces(), 2);
    EXPECT_EQ(m.faces[1].v[1], 3u);
    EXPECT_EQ(m.faces[1].getMatID(), 7);
    EXPECT_EQ(m.Map(1).getNumVerts(), 5);
    EXPECT_EQ(m.Map(1).tv[4], values[1]);
    ASSERT_EQ(m.Map(1).getNumFaces(), 2);
    EXPECT_EQ(m.Map(1).tf[0].t[2], 2u);
    EXPECT_EQ(m.Map(1).tf[1].t[1], 4u);
    EXPECT_EQ(m.Map(2).getNumFaces(), 2);
    EXPECT_FALSE(m.mapSupport(3));
}
