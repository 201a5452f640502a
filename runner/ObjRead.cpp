/*
 * Reads an OBJ file in two passes and builds a mesh from it. scanFile goes first: it rejects bad
 * numbers and indices with their line number and collects one material id per face. tinyobj then
 * parses the same file with its polygons left whole. The two results are joined by counting
 * polygons in file order, so both passes must see the same faces. ReadObj cuts the polygons into
 * triangles and fills the UV and normal faces from that same triangle list, which keeps the three
 * in step.
 */
#include <tiny_obj_loader.h>

#include <array>

#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "runner/Numbers.h"
#include "runner/ObjFile.h"
#include "runner/StepError.h"

namespace runner {
namespace {

// Given to the faces of a file that has no "s" line at all.
constexpr uint32_t kDefaultSmoothing = 1;
// What the loader does not check or keep: every number and index is verified here, line by
// line, and each face's material id and the presence of smoothing lines are noted.
struct Scan {
    // One entry per "f" line, in file order; ReadObj looks it up with a polygon count that runs on
    // across shapes.
    std::vector<MtlID> faceMaterials;
    bool hasSmoothing = false;
    size_t vertices = 0;
};

[[noreturn]] void bad(const std::string& path, size_t line, const std::string& what) {
    throw StepError(path + ":" + std::to_string(line) + ": " + what);
}

// Reads to the end of the line, so values beyond least are allowed but must parse too. With least
// 3, "v 1 2" fails and "v 1 2 3 0.5" passes.
void checkNumbers(std::istringstream& in, int least, const std::string& path, size_t line,
                  const char* kind) {
    std::string tok;
    int n = 0;
    float v;
    while (in >> tok) {
        if (!ParseFloat(tok, v))
            bad(path, line, std::string("malformed ") + kind + " value '" + tok + "'");
        ++n;
    }
    if (n < least)
        bad(path, line, std::string(kind) + " needs " + std::to_string(least) + " numbers");
}

// One index of a face corner: 1-based, or negative counting back from the latest.
void checkIndex(const std::string& tok, size_t count, const std::string& path, size_t line,
                const char* kind) {
    int i = 0;
    if (!ParseInt(tok, i) || i == 0)
        bad(path, line, std::string("malformed ") + kind + " index '" + tok + "'");
    // count covers the elements read so far, so an index cannot point forward. With 8 vertices
    // read, "8" and "-1" both give 7; "9" gives 8 and "-9" gives -1, and those two are refused.
    long at = i > 0 ? i - 1 : static_cast<long>(count) + i;
    if (at < 0 || at >= static_cast<long>(count))
        bad(path, line, std::string(kind) + " index " + tok + " out of range");
}

// Blank lines and comments still advance the line number, so messages match what an editor shows.
// Keywords without a branch here are passed over. A file needs at least one vertex but may have no
// faces.
Scan scanFile(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw StepError("cannot read " + path);
    Scan scan;
    size_t uvs = 0, normals = 0, lineNo = 0;
    MtlID material = 0;
    std::map<std::string, MtlID> names;
    std::string text;
    while (std::getline(in, text)) {
        ++lineNo;
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        std::istringstream line(text);
        std::string key;
        if (!(line >> key) || key[0] == '#')
            continue;
        if (key == "v") {
            checkNumbers(line, 3, path, lineNo, "vertex");
            ++scan.vertices;
        } else if (key == "vt") {
            checkNumbers(line, 2, path, lineNo, "texture");
            ++uvs;
        } else if (key == "vn") {
            checkNumbers(line, 3, path, lineNo, "normal");
            ++normals;
        } else if (key == "f") {
            std::string corner;
            int corners = 0;
            while (line >> corner) {
                // Split returns at least one part, so parts[0] exists. "5", "5/2", "5//3" and
                // "5/2/3" all pass: an empty second part means no UV. An empty third part, as in
                // "5/2/", is malformed.
                auto parts = Split(corner, '/');
                if (parts.size() > 3)
                    bad(path, lineNo, "malformed face corner '" + corner + "'");
                checkIndex(parts[0], scan.vertices, path, lineNo, "vertex");
                if (parts.size() > 1 && !parts[1].empty())
                    checkIndex(parts[1], uvs, path, lineNo, "texture");
                if (parts.size() > 2)
                    checkIndex(parts[2], normals, path, lineNo, "normal");
                ++corners;
            }
            if (corners < 3)
                bad(path, lineNo, "a face needs three corners");
            scan.faceMaterials.push_back(material);
        } else if (key == "s") {
            std::string v;
            int g = 0;
            // "off" and 0 both pass and mean no group; a bare "s" is an error.
            if (!(line >> v) || (v != "off" && (!ParseInt(v, g) || g < 0)))
                bad(path, lineNo, "malformed smoothing group");
            scan.hasSmoothing = true;
        } else if (key == "usemtl") {
            std::string name;
            line >> name;
            int id = 0;
            // A name that is a number in MtlID's range is the id itself, which is the form
            // WriteObj puts out. Other names are numbered by first use: brick, glass, brick gives
            // 0, 1, 0, because emplace hands back the existing entry for a repeated name.
            if (ParseInt(name, id) && id >= 0 && id <= std::numeric_limits<MtlID>::max())
                material = static_cast<MtlID>(id);
            else
                material = names.emplace(name, static_cast<MtlID>(names.size())).first->second;
        }
    }
    // The loop also ends at a normal end of file; badbit is what marks a real read error.
    if (in.bad())
        throw StepError("cannot read " + path);
    if (scan.vertices == 0)
        throw StepError(path + ": no vertices");
    return scan;
}

// Groups count from 1 and bits from 0, and groups above 32 wrap round: 1 gives bit 0, 32 gives bit
// 31 and 33 gives bit 0 again.
uint32_t smoothingBits(int group) {
    return group <= 0 ? 0u : 1u << ((group - 1) % 32);
}

}  // namespace

Mesh ReadObj(const std::string& path, std::vector<int>* faceObject) {
    Scan scan = scanFile(path);
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    std::string warn, err;
    // An empty material source: "mtllib" lines open no other file, since material ids come from
    // the scan.
    std::istringstream noMaterials;
    tinyobj::MaterialStreamReader mtl(noMaterials);
    std::ifstream file(path);
    // The last argument turns triangulation off. If the loader split polygons, its face count
    // would no longer match faceMaterials.
    if (!tinyobj::LoadObj(&attrib, &shapes, &materials, &warn, &err, &file, &mtl, false))
        throw StepError(path + ": " + (err.empty() ? "cannot parse" : err));

    Mesh mesh;
    int nv = static_cast<int>(attrib.vertices.size() / 3);
    mesh.setNumVerts(nv);
    for (int i = 0; i < nv; ++i)
        mesh.verts[i] =
            Point3(attrib.vertices[3 * i], attrib.vertices[3 * i + 1], attrib.vertices[3 * i + 2]);
    // Zero-based indices into the file-wide lists; t or n is -1 where the corner gave none.
    struct Corner {
        int v, t, n;
    };
    std::vector<std::array<Corner, 3>> tris;
    std::vector<Face> faces;
    size_t polygon = 0;
    int object = 0;
    for (const auto& shape : shapes) {
        // A shape without faces, such as one holding just lines, takes no object number.
        if (shape.mesh.num_face_vertices.empty())
            continue;
        size_t offset = 0;
        for (size_t f = 0; f < shape.mesh.num_face_vertices.size(); ++f, ++polygon) {
            int n = shape.mesh.num_face_vertices[f];
            auto corner = [&](int k) {
                const auto& idx = shape.mesh.indices[offset + k];
                return Corner{idx.vertex_index, idx.texcoord_index, idx.normal_index};
            };
            uint32_t sm = scan.hasSmoothing
                              ? smoothingBits(static_cast<int>(shape.mesh.smoothing_group_ids[f]))
                              : kDefaultSmoothing;
            MtlID mat = polygon < scan.faceMaterials.size() ? scan.faceMaterials[polygon] : 0;
            // A fan from the first corner; only the polygon's own sides show.
            for (int k = 1; k + 1 < n; ++k) {
                // A quad gives (0,1,2) and (0,2,3). The first hides its edge 2 and the second its
                // edge 0, which are both the diagonal between corners 0 and 2. A triangle runs the
                // loop once and shows all three edges.
                tris.push_back({corner(0), corner(k), corner(k + 1)});
                Face face;
                face.setVerts(corner(0).v, corner(k).v, corner(k + 1).v);
                face.setSmGroup(sm);
                face.setEdgeVis(0, k == 1);
                face.setEdgeVis(1, 1);
                face.setEdgeVis(2, k + 2 == n);
                face.setMatID(mat);
                faces.push_back(face);
                if (faceObject)
                    faceObject->push_back(object);
            }
            // The shape's corner indices lie in one flat list, so the next polygon starts n
            // entries further on.
            offset += n;
        }
        ++object;
    }
    mesh.setNumFaces(static_cast<int>(faces.size()));
    for (size_t i = 0; i < faces.size(); ++i)
        mesh.faces[i] = faces[i];

    if (!attrib.texcoords.empty()) {
        mesh.setNumMaps(MAP_UVW + 1, true);
        mesh.setMapSupport(MAP_UVW, true);
        MeshMap& map = mesh.Map(MAP_UVW);
        map.setNumVerts(static_cast<int>(attrib.texcoords.size() / 2));
        for (int i = 0; i < map.getNumVerts(); ++i)
            map.tv[i] = UVVert(attrib.texcoords[2 * i], attrib.texcoords[2 * i + 1], 0.0f);
        map.setNumFaces(static_cast<int>(tris.size()));
        // A corner without a UV falls back to entry 0, which exists because texcoords is not
        // empty.
        for (size_t i = 0; i < tris.size(); ++i)
            map.tf[i].setTVerts(std::max(tris[i][0].t, 0), std::max(tris[i][1].t, 0),
                                std::max(tris[i][2].t, 0));
    }
    if (!attrib.normals.empty()) {
        mesh.SpecifyNormals();
        MeshNormalSpec* spec = mesh.GetSpecifiedNormals();
        int nn = static_cast<int>(attrib.normals.size() / 3);
        spec->SetNumNormals(nn);
        for (int i = 0; i < nn; ++i) {
            spec->Normal(i) =
                Point3(attrib.normals[3 * i], attrib.normals[3 * i + 1], attrib.normals[3 * i + 2]);
            spec->SetNormalExplicit(i, true);
        }
        spec->SetNumFaces(static_cast<int>(tris.size()));
        // Unlike UVs, a corner without a normal is left unspecified instead of being pointed at
        // entry 0.
        for (size_t i = 0; i < tris.size(); ++i)
            for (int c = 0; c < 3; ++c)
                if (tris[i][c].n >= 0) {
                    spec->SetNormalIndex(static_cast<int>(i), c, tris[i][c].n);
                    spec->Face(static_cast<int>(i)).SetSpecified(c, true);
                }
        spec->SetParent(&mesh);
    }
    return mesh;
}

}  // namespace runner
