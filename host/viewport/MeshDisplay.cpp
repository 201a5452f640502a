/*
 * Draws, hit-tests and snaps to a mesh through a graphics window. Drawing and selection walk the
 * visible edges of each face, while snapping measures vertices in pixels. Selection calls
 * hitSegment directly, so it tests edges even without GW_PICK.
 */
#include "host/viewport/MeshDisplay.h"

#include <cmath>

void RenderMesh(Mesh& mesh, GraphicsWindow* gw, Material*, RECT*, int, int) {
    if (!gw)
        return;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const Face& face = mesh.faces[f];
        for (int e = 0; e < 3; ++e) {
            if (!face.getEdgeVis(e))
                continue;
            // Edge e joins corners e and e + 1; the modulo makes edge 2 run from corner 2 back to
            // corner 0.
            Point3 seg[2] = {mesh.verts[face.v[e]], mesh.verts[face.v[(e + 1) % 3]]};
            gw->segment(seg, 1);
        }
    }
}

int SelectMesh(Mesh& mesh, GraphicsWindow* gw, Material*, HitRegion* hr, int abortOnHit, int) {
    if (!gw)
        return 0;
    // A null region leaves the one set earlier in force.
    if (hr)
        gw->setHitRegion(hr);
    int hits = 0;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const Face& face = mesh.faces[f];
        bool hit = false;
        for (int e = 0; e < 3 && !hit; ++e) {
            if (face.getEdgeVis(e))
                hit = gw->hitSegment(mesh.verts[face.v[e]], mesh.verts[face.v[(e + 1) % 3]]);
        }
        if (hit) {
            ++hits;
            if (abortOnHit)
                break;
        }
    }
    return hits;
}

void SnapMesh(Mesh& mesh, GraphicsWindow* gw, SnapInfo* snap, IPoint2* p, const Matrix3& tm) {
    if (!gw || !snap || !p)
        return;
    for (int i = 0; i < mesh.getNumVerts(); ++i) {
        Point3 w = mesh.verts[i] * tm;
        float d = std::hypot(gw->screenX(w) - p->x, gw->screenY(w) - p->y);
        // bestDist carries over between calls, so several meshes can compete for one snap; at
        // equal distance the earlier vertex stays.
        if (d <= snap->strength && d < snap->bestDist) {
            snap->found = true;
            snap->bestDist = d;
            snap->bestWorld = w;
        }
    }
}
