/*
 * Saves and loads the mesh of a triangle object. Each array is its count followed by its raw
 * elements, written by putAll and read back by getAll, so Save and Load must go through the fields
 * in the same order.
 */
#include "host/scene/Chunks.h"
#include "host/scene/Object.h"

// A mesh is saved as its counts, vertices, faces and map channels, in one chunk.
namespace {

constexpr USHORT kMeshChunk = 0x0400;

// Writes the elements as they lie in memory, so T must be trivially copyable, and a change to its
// layout changes the saved format.
template <class T>
void putAll(ISave* s, const std::vector<T>& v) {
    uint32_t n = static_cast<uint32_t>(v.size());
    s->Write(&n, sizeof n, nullptr);
    s->Write(v.data(), static_cast<ULONG>(n * sizeof(T)), nullptr);
}

// Checks the count before resizing, so a damaged count fails instead of asking for a huge
// allocation. With a limit of 1000, a count of 5000 is refused at once.
template <class T>
bool getAll(ILoad* l, std::vector<T>& v, uint32_t limit) {
    uint32_t n = 0;
    if (l->Read(&n, sizeof n, nullptr) != IO_OK || n > limit)
        return false;
    v.resize(n);
    return l->Read(v.data(), static_cast<ULONG>(n * sizeof(T)), nullptr) == IO_OK;
}

}  // namespace

IOResult TriObject::Save(ISave* isave) {
    isave->BeginChunk(kMeshChunk);
    putAll(isave, mesh.verts);
    putAll(isave, mesh.faces);
    int maps = mesh.getNumMaps();
    isave->Write(&maps, sizeof maps, nullptr);
    for (int mp = 0; mp < maps; ++mp) {
        int flags = mesh.Map(mp).flags;
        isave->Write(&flags, sizeof flags, nullptr);
        putAll(isave, mesh.Map(mp).tv);
        putAll(isave, mesh.Map(mp).tf);
    }
    isave->EndChunk();
    return IO_OK;
}

IOResult TriObject::Load(ILoad* iload) {
    IOResult res;
    while ((res = iload->OpenChunk()) == IO_OK) {
        if (iload->CurChunkID() == kMeshChunk) {
            // No count can exceed the bytes the chunk holds.
            uint32_t limit = iload->CurChunkLength();
            // Vertices and faces go into locals first, so the mesh stays untouched if they turn
            // out to be bad.
            std::vector<Point3> verts;
            std::vector<Face> faces;
            int maps = 0;
            if (!getAll(iload, verts, limit) || !getAll(iload, faces, limit) ||
                iload->Read(&maps, sizeof maps, nullptr) != IO_OK || maps < 0 ||
                static_cast<uint32_t>(maps) > limit)
                return IO_ERROR;
            // Face corners index the vertices: with 4 vertices, 0 to 3 pass and a 4 fails the
            // load.
            for (const Face& f : faces)
                for (uint32_t v : f.v)
                    if (v >= verts.size())
                        return IO_ERROR;
            mesh.setNumVerts(static_cast<int>(verts.size()));
            mesh.setNumFaces(static_cast<int>(faces.size()));
            mesh.verts = verts;
            mesh.faces = faces;
            mesh.setNumMaps(maps);
            // The maps are read straight into the mesh, which already has its new vertices and
            // faces, so an error here leaves it partly loaded. When that happens within LoadScene,
            // the object is discarded.
            for (int mp = 0; mp < maps; ++mp) {
                MeshMap& m = mesh.Map(mp);
                if (iload->Read(&m.flags, sizeof m.flags, nullptr) != IO_OK ||
                    !getAll(iload, m.tv, limit) || !getAll(iload, m.tf, limit))
                    return IO_ERROR;
            }
        }
        iload->CloseChunk();
    }
    return res == IO_ERROR ? IO_ERROR : IO_OK;
}
