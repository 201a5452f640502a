/*
 * Decides whether two solids overlap by turning each into a CGAL Nef polyhedron with exact
 * coordinates and intersecting their interiors.
 */
#include "tools/checks/Nef.h"

#include <map>

#include <CGAL/Exact_predicates_exact_constructions_kernel.h>
#include <CGAL/Nef_polyhedron_3.h>
#include <CGAL/Surface_mesh.h>

namespace checks::exact {
namespace {

using Exact = CGAL::Exact_predicates_exact_constructions_kernel;
using Nef = CGAL::Nef_polyhedron_3<Exact>;
using SurfaceMesh = CGAL::Surface_mesh<Exact::Point_3>;

Nef nefOf(const Fracture& f, const std::vector<Tri>& tris) {
    SurfaceMesh mesh;
    std::map<int, SurfaceMesh::Vertex_index> at;
    // Each index gets one mesh vertex, so that neighbouring faces are connected.
    for (const Tri& t : tris)
        for (int k : t)
            if (!at.count(k))
                at[k] =
                    mesh.add_vertex(Exact::Point_3(f.points[k][0], f.points[k][1], f.points[k][2]));
    for (const Tri& t : tris)
        mesh.add_face(at[t[0]], at[t[1]], at[t[2]]);
    return Nef(mesh);
}

}  // namespace

bool interiorsMeet(const Fracture& f, const std::vector<Tri>& a, const std::vector<Tri>& b) {
    const Nef na = nefOf(f, a), nb = nefOf(f, b);
    // Interiors leave out the boundary, so two cubes that share only a face give an empty product.
    return !(na.interior() * nb.interior()).is_empty();
}

}  // namespace checks::exact
