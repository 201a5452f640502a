#include <cstdint>
#include <unordered_map>

#include "tools/checks/Steps.h"

namespace checks::steps {
namespace {

struct Uses {
    int forward = 0;  // faces that run the edge from its lower vertex to its higher
    int backward = 0;
};

uint64_t edgeKey(int a, int b) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

struct UnionFind {
    std::vector<int> root;
    explicit UnionFind(size_t n) : root(n) {
        for (size_t i = 0; i < n; ++i)
            root[i] = static_cast<int>(i);
    }
    int find(int i) {
        while (root[i] != i)
            i = root[i] = root[root[i]];
        return i;
    }
    void join(int a, int b) { root[find(a)] = find(b); }
};

// Each corner of the piece is a face at a vertex; corners of faces that share an edge at that
// vertex lie in one fan. A vertex with corners in several fans pinches the surface.
int pinchedVertices(const Fracture& f, const Piece& piece,
                    const std::unordered_map<uint64_t, Uses>& uses, std::string& example) {
    const std::vector<Tri>& tris = piece.tris;
    UnionFind fans(tris.size() * 3);
    std::unordered_map<uint64_t, std::vector<int>> facesOf;  // sound edges: their two corners
    std::unordered_map<int, bool> spoilt;                    // vertices on unsound edges
    for (size_t i = 0; i < tris.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            const int a = tris[i][k], b = tris[i][(k + 1) % 3];
            if (a == b)
                continue;
            const Uses& u = uses.at(edgeKey(std::min(a, b), std::max(a, b)));
            if (u.forward != 1 || u.backward != 1) {
                spoilt[a] = spoilt[b] = true;
                continue;
            }
            facesOf[edgeKey(std::min(a, b), std::max(a, b))].push_back(static_cast<int>(i) * 3 + k);
        }
    for (const auto& [key, corners] : facesOf) {
        // corners[j] is the corner of the edge's first vertex in its face; the next corner of
        // that face is the edge's second vertex.
        const int f0 = corners[0] / 3, k0 = corners[0] % 3;
        const int f1 = corners[1] / 3, k1 = corners[1] % 3;
        fans.join(f0 * 3 + k0, f1 * 3 + (k1 + 1) % 3);
        fans.join(f0 * 3 + (k0 + 1) % 3, f1 * 3 + k1);
    }
    std::unordered_map<int, int>
        fanOf;  // vertex -> the fan of its first corner, or -1 when several
    int pinched = 0;
    for (size_t c = 0; c < tris.size() * 3; ++c) {
        const int v = tris[c / 3][c % 3];
        if (spoilt.count(v))
            continue;
        const int fan = fans.find(static_cast<int>(c));
        auto [it, fresh] = fanOf.emplace(v, fan);
        if (!fresh && it->second >= 0 && it->second != fan) {
            it->second = -1;
            if (pinched++ == 0)
                example = "vertex " + pointText(f.points[v]);
        }
    }
    return pinched;
}

}  // namespace

void checkTopology(const Fracture& f, bool byDirection, std::vector<PieceFacts>& facts,
                   Verdict& v) {
    for (size_t p = 0; p < f.pieces.size(); ++p) {
        const Piece& piece = f.pieces[p];
        PieceFacts& pf = facts[p];
        std::unordered_map<uint64_t, Uses> uses;
        for (const Tri& t : piece.tris)
            for (int k = 0; k < 3; ++k) {
                const int a = t[k], b = t[(k + 1) % 3];
                if (a == b)
                    continue;
                Uses& u = uses[edgeKey(std::min(a, b), std::max(a, b))];
                ++(a < b ? u.forward : u.backward);
            }
        int bad = 0;
        std::string example;
        for (const auto& [key, u] : uses) {
            if (byDirection ? u.forward == u.backward : u.forward == 1 && u.backward == 1)
                continue;
            if (bad++ == 0)
                example = "edge " + pointText(f.points[key >> 32]) + " to " +
                          pointText(f.points[key & 0xffffffffu]) + " with " +
                          std::to_string(u.forward) + " face(s) one way and " +
                          std::to_string(u.backward) + " the other";
        }
        pf.edgesSound = bad == 0;
        if (bad)
            note(v[Cause::kEdge], pieceLabel(f, static_cast<int>(p)) + ": " + example, bad);
        std::string pinch;
        const int pinched = pinchedVertices(f, piece, uses, pinch);
        pf.pinched = pinched > 0;
        if (pinched)
            note(v[Cause::kVertex], pieceLabel(f, static_cast<int>(p)) + ": " + pinch, pinched);

        // Shells: parts of the piece joined by shared vertices.
        std::unordered_map<int, int> local;
        for (const Tri& t : piece.tris)
            for (int k : t)
                local.emplace(k, static_cast<int>(local.size()));
        UnionFind parts(local.size());
        for (const Tri& t : piece.tris)
            for (int k = 1; k < 3; ++k)
                parts.join(local[t[0]], local[t[k]]);
        std::unordered_map<int, int> shellOfRoot;
        for (const Tri& t : piece.tris) {
            const int root = parts.find(local[t[0]]);
            auto [it, fresh] = shellOfRoot.emplace(root, static_cast<int>(pf.shells.size()));
            if (fresh)
                pf.shells.emplace_back();
            pf.shells[it->second].push_back(t);
            pf.shellOf.push_back(it->second);
        }
    }
}

}  // namespace checks::steps
