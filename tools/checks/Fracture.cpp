/*
 * Builds fractures from a text file, from another fracture cut into connected parts, or from a
 * host mesh, and measures their signed volume. Each result is one point list with pieces whose
 * triangles index into it, so a triangle means nothing without the points of its own fracture.
 * splitParts copies the points unchanged and regroups the triangles, then lets joinCavities merge
 * inward parts into their holders by means of pieceVolume and the exact sign and winding tests.
 * Reading failures are thrown as std::runtime_error with the path.
 */
#include "tools/checks/Fracture.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/mesh/Mesh.h"
#include "tools/checks/Exact.h"

namespace checks {
namespace {

[[noreturn]] void bad(const std::string& path, size_t line, const std::string& what) {
    throw std::runtime_error(path + ":" + std::to_string(line) + ": " + what);
}

bool parseDouble(const std::string& text, double& out) {
    // from_chars accepts a minus sign but no plus, so a leading plus is skipped. Requiring ptr to
    // reach the end refuses trailing text such as 1.5x.
    const char* begin = text.data() + (!text.empty() && text[0] == '+');
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end;
}

// The vertex of a face corner "v", "v/t", "v//n" or "v/t/n"; negative counts back.
bool parseCorner(const std::string& text, size_t points, int& out) {
    const std::string head = text.substr(0, text.find('/'));
    long i = 0;
    auto [ptr, ec] = std::from_chars(head.data(), head.data() + head.size(), i);
    if (ec != std::errc() || ptr != head.data() + head.size() || i == 0)
        return false;
    // With 8 points read so far, 3 gives index 2 and -1 gives 8 - 1 = 7, while 9 and -9 are
    // refused. A face can therefore use only vertices listed above it.
    const long at = i > 0 ? i - 1 : static_cast<long>(points) + i;
    if (at < 0 || at >= static_cast<long>(points))
        return false;
    out = static_cast<int>(at);
    return true;
}

// Adds one term of the signed volume, taken against an anchor so that a small piece far from
// the origin keeps its digits.
struct VolumeTerms {
    // Points into the caller's storage, so the first corner added must outlive the sum.
    const Point* anchor = nullptr;
    double six = 0.0;
    void add(const Point& a, const Point& b, const Point& c) {
        if (!anchor)
            anchor = &a;
        // The first triangle adds nothing, since its first corner is the anchor itself. On a
        // closed surface the choice of anchor affects only the rounding; on an open one it changes
        // the result.
        const Point& o = *anchor;
        const double p[3] = {a[0] - o[0], a[1] - o[1], a[2] - o[2]};
        const double q[3] = {b[0] - o[0], b[1] - o[1], b[2] - o[2]};
        const double r[3] = {c[0] - o[0], c[1] - o[1], c[2] - o[2]};
        six += p[0] * (q[1] * r[2] - q[2] * r[1]) - p[1] * (q[0] * r[2] - q[2] * r[0]) +
               p[2] * (q[0] * r[1] - q[1] * r[0]);
    }
};

// A part wound inward is the cavity of the part that holds it: joined to the smallest part
// wound outward about one of its corners. Parts held by none stay as they are, to be found
// inverted.
void joinCavities(Fracture& f) {
    // Signs and volumes are taken before any joining, so holders are compared by their own size,
    // without the cavities added to them below.
    std::vector<int> sign(f.pieces.size());
    std::vector<double> volume(f.pieces.size());
    for (size_t p = 0; p < f.pieces.size(); ++p) {
        sign[p] = exact::volumeSign(f, f.pieces[p].tris);
        volume[p] = pieceVolume(f, f.pieces[p]);
    }
    std::vector<bool> joined(f.pieces.size(), false);
    for (size_t c = 0; c < f.pieces.size(); ++c) {
        if (sign[c] >= 0)
            continue;
        const exact::P3 corner = exact::toP3(f.points[f.pieces[c].tris.front()[0]]);
        int holder = -1;
        // If parts of volume 8 and 1 both contain the corner, the one of volume 1 is taken. A
        // corner on a candidate's surface has no winding number and counts as not held.
        for (size_t p = 0; p < f.pieces.size(); ++p)
            if (sign[p] > 0 && (holder < 0 || volume[p] < volume[holder]) &&
                exact::winding(f, f.pieces[p].tris, corner).value_or(0) == 1)
                holder = static_cast<int>(p);
        if (holder < 0)
            continue;
        auto& into = f.pieces[holder].tris;
        into.insert(into.end(), f.pieces[c].tris.begin(), f.pieces[c].tris.end());
        joined[c] = true;
    }
    // The list is compacted only after the loop, because holder and c are indices into f.pieces
    // and must stay valid until the last cavity is placed.
    std::vector<Piece> kept;
    for (size_t p = 0; p < f.pieces.size(); ++p)
        if (!joined[p])
            kept.push_back(std::move(f.pieces[p]));
    f.pieces = std::move(kept);
}

}  // namespace

Fracture readFracture(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    Fracture f;
    std::string name = "(unnamed)", text;
    bool open = false;  // whether the current block has a piece yet
    size_t lineNo = 0;
    while (std::getline(in, text)) {
        ++lineNo;
        std::istringstream line(text);
        std::string key;
        if (!(line >> key) || key[0] == '#')
            continue;
        if (key == "o") {
            std::getline(line >> std::ws, name);
            open = false;
        } else if (key == "v") {
            Point p{};
            std::string tok;
            for (double& c : p)
                if (!(line >> tok) || !parseDouble(tok, c))
                    bad(path, lineNo, "malformed vertex");
            f.points.push_back(p);
        } else if (key == "f") {
            std::vector<int> corners;
            std::string tok;
            while (line >> tok) {
                int v = 0;
                if (!parseCorner(tok, f.points.size(), v))
                    bad(path, lineNo, "malformed or out-of-range face corner '" + tok + "'");
                corners.push_back(v);
            }
            if (corners.size() < 3)
                bad(path, lineNo, "a face needs three corners");
            // An "o" line only ends the block; the piece is created at its first face, so a name
            // without faces leaves no empty piece.
            if (!open) {
                f.pieces.push_back({name, {}});
                open = true;
            }
            // Corners 4 5 6 7 become 4 5 6 and 4 6 7, which keeps the polygon's winding.
            for (size_t k = 2; k < corners.size(); ++k)
                f.pieces.back().tris.push_back({corners[0], corners[k - 1], corners[k]});
        }
    }
    return f;
}

Fracture splitParts(const Fracture& whole) {
    std::vector<int> root(whole.points.size());
    for (size_t v = 0; v < root.size(); ++v)
        root[v] = static_cast<int>(v);
    // Walks to the vertex that represents the part, shortening the path on the way so that later
    // searches are quicker.
    auto find = [&](int v) {
        while (root[v] != v)
            v = root[v] = root[root[v]];
        return v;
    };
    for (const Piece& p : whole.pieces)
        for (const Tri& t : p.tris)
            for (int k = 1; k < 3; ++k)
                root[find(t[k])] = find(t[0]);
    Fracture out;
    out.points = whole.points;
    std::vector<int> partOf(root.size(), -1);
    for (const Piece& p : whole.pieces) {
        for (const Tri& t : p.tris) {
            // partOf is filled only at a part's root vertex; -1 means no triangle of it has been
            // seen, so parts are numbered by their first triangle.
            int& part = partOf[find(t[0])];
            if (part < 0) {
                part = static_cast<int>(out.pieces.size());
                out.pieces.push_back({p.name + " part " + std::to_string(part), {}});
            }
            out.pieces[part].tris.push_back(t);
        }
    }
    // Needs the finished parts, so it runs last. Names are already given, so their numbers can
    // skip where a cavity was absorbed.
    joinCavities(out);
    return out;
}

Fracture fromMesh(const Mesh& mesh, const std::vector<int>& faceGroup) {
    Fracture f;
    for (int v = 0; v < mesh.getNumVerts(); ++v)
        f.points.push_back({mesh.verts[v].x, mesh.verts[v].y, mesh.verts[v].z});
    for (int i = 0; i < mesh.getNumFaces(); ++i) {
        // Faces past the end of faceGroup count as ungrouped and are left out.
        const int g = i < static_cast<int>(faceGroup.size()) ? faceGroup[i] : -1;
        if (g < 0)
            continue;
        // A piece's index equals its group number, in whatever order groups arrive. With groups 0
        // and 3 alone, pieces 1 and 2 exist but stay empty.
        if (g >= static_cast<int>(f.pieces.size()))
            f.pieces.resize(g + 1);
        const uint32_t* v = mesh.faces[i].v;
        f.pieces[g].tris.push_back(
            {static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2])});
    }
    for (size_t g = 0; g < f.pieces.size(); ++g)
        f.pieces[g].name = "piece " + std::to_string(g);
    return f;
}

double pieceVolume(const Fracture& f, const Piece& piece) {
    VolumeTerms terms;
    for (const Tri& t : piece.tris)
        terms.add(f.points[t[0]], f.points[t[1]], f.points[t[2]]);
    return terms.six / 6.0;
}

double totalVolume(const Fracture& f) {
    double sum = 0.0;
    for (const Piece& p : f.pieces)
        sum += pieceVolume(f, p);
    return sum;
}

}  // namespace checks
