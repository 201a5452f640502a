// Carrying a flag from the records of one kind to those of another, and the selection readers.
//
// The kinds nest: an element is made of polygons, a polygon of faces, a face of three corner
// vertices and three side edges, and an edge of two end vertices and up to two faces. One walk
// down that nesting serves both ways of converting: a gather tests the parts of each target, a
// scatter marks the parts of each source.

#include <algorithm>
#include <vector>

#include "mesh/KXMesh.h"
#include "mesh/parallel/KXParallel.h"

namespace Kalvex {

namespace {

struct Conversion {
    int toKind, fromKind;
    unsigned toFlags, fromFlags;
    bool all, set;
};

bool isKind(int kind) {
    return kind == kSelVerts || kind == kSelFaces || kind == kSelEdges || kind == kSelPolygons ||
           kind == kSelElements;
}

// The caches a conversion walks: those of its two kinds (kind codes are validity bits; vertices
// and faces are always there), and the polygons whenever elements are the source.
unsigned requiredBits(int fromKind, int toKind) {
    unsigned bits =
        static_cast<unsigned>(fromKind | toKind) & (kMeshEdges | kMeshPolygons | kMeshElements);
    if (fromKind == kSelElements)
        bits |= kMeshPolygons;
    return bits;
}

int recordCount(const KXMesh& mesh, int kind) {
    switch (kind) {
        case kSelVerts:
            return mesh.getNumVerts();
        case kSelFaces:
            return mesh.getNumFaces();
        case kSelEdges:
            return mesh.getNumEdges();
        case kSelPolygons:
            return mesh.getNumPolygons();
        default:
            return mesh.getNumElements();
    }
}

unsigned recordFlags(const KXMesh& mesh, int kind, int i) {
    switch (kind) {
        case kSelVerts:
            return static_cast<unsigned>(mesh.getVerts()[i].flags);
        case kSelFaces:
            return mesh.getFaces()[i].flags;
        case kSelEdges:
            return static_cast<unsigned>(mesh.getEdges()[i].flags);
        case kSelPolygons:
            return static_cast<unsigned>(mesh.getPolygons()[i].flags);
        default:
            return static_cast<unsigned>(mesh.getElements()[i].flags);
    }
}

// Visits the parts of kind `part` that record i of kind `kind` is made of, in record order,
// until visit answers false; ids outside the mesh are passed over. Answers whether the walk ran
// to its end.
template <class Visit>
bool walkParts(const KXMesh& mesh, int kind, int i, int part, Visit& visit) {
    auto visitId = [&](int id) { return id < 0 || id >= recordCount(mesh, part) || visit(id); };
    auto descend = [&](int lower, int id) {
        if (id < 0 || id >= recordCount(mesh, lower))
            return true;
        return lower == part ? visit(id) : walkParts(mesh, lower, id, part, visit);
    };
    switch (kind) {
        case kSelElements:
            for (int p : mesh.getElements()[i].polygons)
                if (!descend(kSelPolygons, p))
                    return false;
            return true;
        case kSelPolygons:
            for (int f : mesh.getPolygons()[i].faces)
                if (!descend(kSelFaces, f))
                    return false;
            return true;
        case kSelFaces: {
            const KXFace& face = mesh.getFaces()[i];
            const int* ids = part == kSelVerts ? face.v : face.e;
            return visitId(ids[0]) && visitId(ids[1]) && visitId(ids[2]);
        }
        default: {
            const KXEdge& edge = mesh.getEdges()[i];
            return part == kSelVerts ? visitId(edge.vert0) && visitId(edge.vert1)
                                     : visitId(edge.face0) && visitId(edge.face1);
        }
    }
}

// Applies toFlags to every target the predicate picks. Each iteration writes only its own
// target, and the predicate only reads other records or marks made before the loop.
template <class Records, class Match>
void applyTo(Records& targets, const Conversion& c, const Match& matches) {
    parallelForEach(0, static_cast<int>(targets.size()), [&](int t) {
        if (!matches(t))
            return;
        using Flags = decltype(targets[t].flags);
        const Flags mask = static_cast<Flags>(c.toFlags);
        targets[t].flags = c.set ? static_cast<Flags>(targets[t].flags | mask)
                                 : static_cast<Flags>(targets[t].flags & ~mask);
    });
}

template <class Match>
void applyToKind(KXMesh& mesh, const Conversion& c, const Match& matches) {
    switch (c.toKind) {
        case kSelVerts:
            return applyTo(mesh.getVerts(), c, matches);
        case kSelFaces:
            return applyTo(mesh.getFaces(), c, matches);
        case kSelEdges:
            return applyTo(mesh.getEdges(), c, matches);
        case kSelPolygons:
            return applyTo(mesh.getPolygons(), c, matches);
        default:
            return applyTo(mesh.getElements(), c, matches);
    }
}

// Per target, how many flagged vertices list it: faces through the vertex face lists (each
// corner entry counts; faces flagged deleted are not listed), edges through the vertex edge
// lists. Serial: several vertices add to one target.
std::vector<int> countFromFlaggedVerts(const KXMesh& mesh, const Conversion& c) {
    const bool toEdges = c.toKind == kSelEdges;
    std::vector<int> counts(recordCount(mesh, toEdges ? kSelEdges : kSelFaces), 0);
    auto bump = [&](int id) {
        if (id >= 0 && id < static_cast<int>(counts.size()))
            ++counts[id];
    };
    const int n = toEdges ? static_cast<int>(mesh.getVertEdges().size())
                          : static_cast<int>(mesh.getVertFaces().size());
    for (int v = 0; v < n && v < mesh.getNumVerts(); ++v) {
        if (!(recordFlags(mesh, kSelVerts, v) & c.fromFlags))
            continue;
        if (toEdges) {
            for (int e : mesh.getVertEdges()[v])
                bump(e);
        } else {
            for (const KXFaceCorner& corner : mesh.getVertFaces()[v])
                bump(corner.face);
        }
    }
    return counts;
}

// The gather test of one target: the result starts as `all` and each tested part replaces it
// until one differs, which decides. A polygon with nothing to test never matches; an element
// with nothing to test keeps `all`.
template <class Test>
bool gatherOne(const KXMesh& mesh, const Conversion& c, int partKind, int t, const Test& test) {
    bool result = c.all, tested = false;
    auto visit = [&](int part) {
        tested = true;
        result = test(part);
        return result == c.all;
    };
    walkParts(mesh, c.toKind, t, partKind, visit);
    return c.toKind == kSelPolygons && !tested ? false : result;
}

void gather(KXMesh& mesh, const Conversion& c) {
    const bool viaVertFaces =
        c.fromKind == kSelVerts && c.toKind != kSelEdges && mesh.isValid(kMeshVertFaces);
    if (c.fromKind == kSelVerts && (c.toKind == kSelEdges || viaVertFaces)) {
        const std::vector<int> counts = countFromFlaggedVerts(mesh, c);
        const int need = c.all ? (c.toKind == kSelEdges ? 2 : 3) : 1;
        auto reaches = [&](int id) { return counts[id] >= need; };
        if (c.toKind == kSelEdges || c.toKind == kSelFaces)
            return applyToKind(mesh, c, reaches);
        return applyToKind(mesh, c,
                           [&](int t) { return gatherOne(mesh, c, kSelFaces, t, reaches); });
    }
    auto carries = [&](int s) { return (recordFlags(mesh, c.fromKind, s) & c.fromFlags) != 0; };
    applyToKind(mesh, c, [&](int t) { return gatherOne(mesh, c, c.fromKind, t, carries); });
}

// Marks the parts of every source whose carrying differs from `all`; a target matches when its
// mark differs from `all`. The marking runs on the calling thread: it touches each source and
// each target once, and no two threads ever set bits of the one bitset.
void scatter(KXMesh& mesh, const Conversion& c) {
    KXBitset marks(static_cast<size_t>(recordCount(mesh, c.toKind)));
    auto mark = [&](int t) {
        marks.set(static_cast<size_t>(t));
        return true;
    };
    const int sources = recordCount(mesh, c.fromKind);
    for (int s = 0; s < sources; ++s) {
        const bool carries = (recordFlags(mesh, c.fromKind, s) & c.fromFlags) != 0;
        if (carries != c.all)
            walkParts(mesh, c.fromKind, s, c.toKind, mark);
    }
    applyToKind(mesh, c, [&](int t) { return marks.test(static_cast<size_t>(t)) != c.all; });
}

// A scatter goes from a record to the parts it is made of; the other way is a gather.
bool isScatter(int fromKind, int toKind) {
    if (fromKind == kSelEdges || toKind == kSelEdges)
        return !(fromKind == kSelVerts || toKind == kSelPolygons || toKind == kSelElements);
    return fromKind > toKind;
}

// Packs the flag test of n records into 32-bit words. Each iteration computes whole words and
// stores each into its own slot, so no two threads write the same word.
template <class Records, class Flag>
KXBitset selectionOf(const Records& records, Flag flag) {
    using Word = KXBitset::block_type;
    constexpr int kBits = KXBitset::bits_per_block;
    const int n = static_cast<int>(records.size());
    std::vector<Word> words((n + kBits - 1) / kBits, 0);
    parallelForEach(0, static_cast<int>(words.size()), [&](int w) {
        Word word = 0;
        const int end = std::min(n, (w + 1) * kBits);
        for (int i = w * kBits; i < end; ++i)
            if (records[i].flags & flag)
                word |= Word(1) << (i - w * kBits);
        words[w] = word;
    });
    KXBitset bits(words.begin(), words.end());
    bits.resize(static_cast<size_t>(n));
    return bits;
}

}  // namespace

bool KXMesh::convertSelection(int toKind, int toFlags, int fromKind, int fromFlags, bool all,
                              bool set) {
    if (fromFlags == 0 || toFlags == 0 || !isKind(toKind) || !isKind(fromKind) ||
        !isValid(requiredBits(fromKind, toKind)))
        return false;
    const Conversion c{
        toKind, fromKind, static_cast<unsigned>(toFlags), static_cast<unsigned>(fromFlags),
        all,    set};
    if (toKind == fromKind) {
        applyToKind(*this, c,
                    [&](int t) { return (recordFlags(*this, toKind, t) & c.fromFlags) != 0; });
    } else if (isScatter(fromKind, toKind)) {
        scatter(*this, c);
    } else {
        gather(*this, c);
    }
    return true;
}

KXBitset KXMesh::getFaceSelection() const {
    return selectionOf(faces_, kFaceSelected);
}

KXBitset KXMesh::getVertSelection() const {
    return selectionOf(verts_, kVertSelected);
}

}  // namespace Kalvex
