/*
 * Builds the whole OBJ text in memory, then puts it on disk in one go. Each object passes through
 * writeMesh, writePolylines and writeDrawing, which append to the same string and share one
 * Offsets. OBJ indices run through the whole file, so each writer must advance those counts by
 * exactly what it wrote, or the objects after it would refer to the wrong vertices.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "runner/Cancel.h"
#include "runner/Numbers.h"
#include "runner/ObjFile.h"
#include "runner/StepError.h"

namespace runner {
namespace {

// UVs pass 2 components so that their third value is dropped.
void point(std::string& out, const char* key, const Point3& p, int components = 3) {
    out += key;
    for (int k = 0; k < components; ++k) {
        out += ' ';
        out += FormatFloat(p[k]);
    }
    out += '\n';
}

// The smoothing group an OBJ line can say: the lowest bit set, or off.
std::string smoothingName(uint32_t bits) {
    if (!bits)
        return "off";
    // Bits 6, which is groups 2 and 3, gives "2"; the other group is not written.
    return std::to_string(__builtin_ctz(bits) + 1);
}

// Normals go to world space through the inverse transpose of the object's transform.
Point3 worldNormal(const Matrix3& inverse, const Point3& n) {
    Point3 w;
    // Points are row vectors here (p * tm), so component i of the normal is its dot product with
    // row i of the inverse. A scale of 2 along x halves the normal's x before it is normalized,
    // and translation plays no part.
    for (int i = 0; i < 3; ++i)
        w[i] = DotProd(inverse[i], n);
    return w.Normalize();
}

// How many v, vt and vn lines the file holds so far; a zero-based local index i is written as base
// + i + 1.
struct Offsets {
    size_t v = 0, vt = 0, vn = 0;
};

void writeMesh(std::string& out, const Mesh& mesh, const Matrix3& tm, Offsets& base) {
    for (int i = 0; i < mesh.getNumVerts(); ++i)
        point(out, "v", mesh.verts[i] * tm);
    // The UV channel is used if it has one map face per mesh face, since tf is indexed by the
    // mesh's face number below.
    const bool uvs = mesh.getNumMaps() > MAP_UVW && mesh.mapSupport(MAP_UVW) &&
                     mesh.Map(MAP_UVW).getNumFaces() == mesh.getNumFaces();
    if (uvs)
        for (const UVVert& t : mesh.Map(MAP_UVW).tv)
            point(out, "vt", t, 2);
    const MeshNormalSpec* spec = mesh.GetSpecifiedNormals();
    const bool normals = spec && spec->GetNumFaces() == mesh.getNumFaces();
    if (normals) {
        Matrix3 inverse = Inverse(tm);
        for (int i = 0; i < spec->GetNumNormals(); ++i)
            point(out, "vn", worldNormal(inverse, spec->Normal(i)));
    }
    int material = -1;
    // Kept in 64 bits so that the starting -1 differs from a mask with all 32 bits set. Both
    // trackers start afresh for each mesh, so its first face does not inherit the previous
    // object's state.
    int64_t smoothing = -1;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        const Face& face = mesh.faces[f];
        if (face.getMatID() != material) {
            material = face.getMatID();
            out += "usemtl " + std::to_string(material) + "\n";
        }
        if (face.smGroup != smoothing) {
            smoothing = face.smGroup;
            out += "s " + smoothingName(face.smGroup) + "\n";
        }
        // The corners of an "f" line must share one form, so a single corner without a normal
        // drops the normals of the whole face.
        bool faceNormals = normals;
        for (int c = 0; c < 3 && faceNormals; ++c)
            faceNormals = spec->GetNormalIndex(f, c) >= 0;
        out += 'f';
        for (int c = 0; c < 3; ++c) {
            out += ' ';
            out += std::to_string(base.v + face.v[c] + 1);
            // The possible forms are "5", "5/2", "5//3" and "5/2/3"; the double slash comes from
            // this one and the one written with the normal.
            if (uvs || faceNormals)
                out += '/';
            if (uvs)
                out += std::to_string(base.vt + mesh.Map(MAP_UVW).tf[f].t[c] + 1);
            if (faceNormals)
                out += '/' + std::to_string(base.vn + spec->GetNormalIndex(f, c) + 1);
        }
        out += '\n';
    }
    // Advanced after the faces, whose indices are relative to the counts before this mesh.
    base.v += mesh.getNumVerts();
    if (uvs)
        base.vt += mesh.Map(MAP_UVW).tv.size();
    if (normals)
        base.vn += spec->GetNumNormals();
}

void writeDrawing(std::string& out, const ObjObject& o, Offsets& base) {
    for (const auto& [a, b] : o.lines) {
        point(out, "v", a);
        point(out, "v", b);
        // Each segment has two vertices of its own; with 10 written before, this is "l 11 12".
        out += "l " + std::to_string(base.v + 1) + " " + std::to_string(base.v + 2) + "\n";
        base.v += 2;
    }
    for (const Point3& p : o.markers) {
        point(out, "v", p);
        out += "p " + std::to_string(++base.v) + "\n";
    }
}

void writePolylines(std::string& out, const ObjObject& o, Offsets& base) {
    for (const ObjPolyline& line : o.polylines) {
        // An "l" element needs two points, so shorter polylines leave no trace, not even vertices.
        if (line.points.size() < 2)
            continue;
        for (const Point3& p : line.points)
            point(out, "v", p);
        out += 'l';
        for (size_t k = 0; k < line.points.size(); ++k)
            out += ' ' + std::to_string(base.v + k + 1);
        // Closing repeats the first index, not the vertex: after 4 vertices, a closed run of three
        // gives "l 5 6 7 5".
        if (line.closed)
            out += ' ' + std::to_string(base.v + 1);
        out += '\n';
        base.v += line.points.size();
    }
}

}  // namespace

void WriteObj(const std::string& path, const std::vector<ObjObject>& objects) {
    std::string out;
    Offsets base;
    for (const ObjObject& o : objects) {
        out += "o " + o.name + "\n";
        if (o.mesh)
            writeMesh(out, *o.mesh, o.tm, base);
        writePolylines(out, o, base);
        writeDrawing(out, o, base);
    }
    // Written beside the target and renamed over it only once complete.
    std::filesystem::path target(path);
    std::filesystem::path temp = target;
    // The same directory keeps the rename within one file system, and the process id keeps two
    // runs from sharing a temporary file.
    temp += ".part" + std::to_string(getpid());
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        throw StepError("cannot write " + path);
    bool ok = std::fwrite(out.data(), 1, out.size(), f) == out.size();
    // The call stands before "&& ok" so that it runs even after a failed write; likewise the file
    // is closed in every case.
    ok = std::fflush(f) == 0 && ok;
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    // A cancel that came while writing still leaves the earlier file as it was.
    if (ok && CancelRequested()) {
        // Removed first, because the next call leaves by exception.
        std::filesystem::remove(temp, ec);
        ThrowIfCancelled();
    }
    if (ok)
        std::filesystem::rename(temp, target, ec);
    if (!ok || ec) {
        std::filesystem::remove(temp, ec);
        throw StepError("cannot write " + path);
    }
}

}  // namespace runner
