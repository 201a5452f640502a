/*
 * Floods outward from one face over shared vertices, using a list of faces per vertex and an
 * explicit stack. Bits already in the set stay, and a start face out of range changes nothing.
 */
#include "host/mesh/MeshElements.h"

#include <vector>

void ElementFromFace(const Mesh& mesh, int f, BitArray& set) {
    int nf = mesh.getNumFaces();
    if (f < 0 || f >= nf)
        return;
    if (set.GetSize() < nf)
        set.SetSize(nf, true);
    std::vector<std::vector<int>> facesOfVert(mesh.getNumVerts());
    for (int i = 0; i < nf; ++i)
        for (uint32_t v : mesh.faces[i].v)
            facesOfVert[v].push_back(i);
    std::vector<bool> seen(nf, false);
    std::vector<int> todo = {f};
    seen[f] = true;
    while (!todo.empty()) {
        int cur = todo.back();
        todo.pop_back();
        set.Set(cur);
        for (uint32_t v : mesh.faces[cur].v)
            for (int next : facesOfVert[v])
                if (!seen[next]) {
                    // Marked when pushed, not when popped, so no face is stacked twice.
                    seen[next] = true;
                    todo.push_back(next);
                }
    }
}
