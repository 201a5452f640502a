/*
 * Tests the pieces of a fracture for zero-area triangles, wrongly wound shells, faces of one piece
 * that cross, and solid pieces that overlap. Each check adds notes to the shared verdict and flags
 * to the per-piece facts, which later checks read. The zero-area check has to come before the
 * crossing check, which indexes the flags it sizes. Overlap is settled in stages, from face
 * contacts through undecided pairs to shells lying wholly inside another piece, and a pair once
 * found overlapping is not tested again.
 */
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include <CGAL/Bbox_3.h>
#include <CGAL/box_intersection_d.h>

#include "tools/checks/Exact.h"
#include "tools/checks/Nef.h"
#include "tools/checks/Steps.h"

namespace checks::steps {
namespace {

using Box = CGAL::Box_intersection_d::Box_with_info_d<double, 3, int>;

// A box carries a single int, so it holds an index into a list of these rather than the piece and
// triangle themselves.
struct FaceRef {
    int piece;
    int tri;
};

// Starts from the default box, which is empty, so the result spans just the three corners.
CGAL::Bbox_3 boxOf(const Fracture& f, const Tri& t) {
    CGAL::Bbox_3 b;
    for (int k : t)
        b += CGAL::Bbox_3(f.points[k][0], f.points[k][1], f.points[k][2], f.points[k][0],
                          f.points[k][1], f.points[k][2]);
    return b;
}

// What is known of a pair of solid pieces, first by the lower index, once their faces have
// been compared.
struct PairState {
    // Final once set: the later stages skip the pair, so the shell sets below may then stay
    // incomplete.
    bool overlap = false;
    bool undecided = false;
    std::string example;
    std::set<int> touchedShellsFirst, touchedShellsSecond;  // shells that meet the other piece
};

class Crossings {
public:
    Crossings(const Fracture& f, std::vector<PieceFacts>& facts, Verdict& v)
        : f_(f), facts_(facts), v_(v) {}

    // The order matters: settling needs crossesItself complete for both pieces, and the shell
    // comparison needs the touched shells gathered from the faces. Notes come last, one per pair
    // in index order.
    void run() {
        compareFaces();
        settleUndecided();
        compareShells();
        for (const auto& [pair, state] : pairs_)
            if (state.overlap)
                note(v_[Cause::kOverlap], state.example);
    }

private:
    void compareFaces() {
        std::vector<FaceRef> refs;
        std::vector<Box> boxes;
        for (size_t p = 0; p < f_.pieces.size(); ++p)
            for (size_t i = 0; i < f_.pieces[p].tris.size(); ++i) {
                // Corners on one line span no plane, so the side tests in contact would tell
                // nothing.
                if (facts_[p].zeroArea[i])
                    continue;
                // The size before the push is the index the next ref will get, so the box must be
                // added first.
                boxes.emplace_back(boxOf(f_, f_.pieces[p].tris[i]), static_cast<int>(refs.size()));
                refs.push_back({static_cast<int>(p), static_cast<int>(i)});
            }
        // Boxes are closed, so faces that merely touch are passed on too. The call reorders the
        // boxes, which is why identity travels in info().
        CGAL::box_self_intersection_d(boxes.begin(), boxes.end(), [&](const Box& a, const Box& b) {
            facePair(refs[a.info()], refs[b.info()]);
        });
    }

    const Tri& tri(const FaceRef& r) const { return f_.pieces[r.piece].tris[r.tri]; }

    void facePair(FaceRef a, FaceRef b) {
        if (a.piece == b.piece) {
            if (exact::facesCross(f_, tri(a), tri(b))) {
                facts_[a.piece].crossesItself = true;
                note(v_[Cause::kSelfIntersection], pieceLabel(f_, a.piece) + ": faces " +
                                                       std::to_string(a.tri) + " and " +
                                                       std::to_string(b.tri));
            }
            return;
        }
        // Contact reads the negative side of a face as the inside of its piece, so both pieces
        // must be solid.
        if (!facts_[a.piece].solid() || !facts_[b.piece].solid())
            return;
        // Puts the lower piece first, so that a pair has one key whichever way round it arrives
        // and the "first" shell set belongs to a.
        if (a.piece > b.piece)
            std::swap(a, b);
        PairState& s = pairs_[{a.piece, b.piece}];
        if (s.overlap)
            return;  // one crossing is enough: copies of a piece would otherwise cost F² each
        const exact::Contact c = exact::contact(f_, tri(a), tri(b));
        if (c == exact::Contact::kNone)
            return;
        // Even a mere touch marks both shells, which keeps them out of the later test of a single
        // corner.
        s.touchedShellsFirst.insert(facts_[a.piece].shellOf[a.tri]);
        s.touchedShellsSecond.insert(facts_[b.piece].shellOf[b.tri]);
        if (c == exact::Contact::kUndecided)
            s.undecided = true;
        if (c == exact::Contact::kOverlap && !s.overlap) {
            s.overlap = true;
            s.example = pieceLabel(f_, a.piece) + " and " + pieceLabel(f_, b.piece) + ": faces " +
                        std::to_string(a.tri) + " and " + std::to_string(b.tri) + " cross";
        }
    }

    // Cached per piece, since a piece may occur in many undecided pairs. More than one shell
    // counts as not convex without any plane being tested.
    bool convex(int piece) {
        auto [it, fresh] = convex_.emplace(piece, false);
        if (fresh)
            it->second =
                facts_[piece].shells.size() == 1 && exact::isConvex(f_, f_.pieces[piece].tris);
        return it->second;
    }

    // Pieces that meet only at edges and corners of faces: between convex pieces a separating
    // plane decides, between other sound pieces an exact boolean; a pair with a piece that
    // crosses itself or pinches is reported as one the judge cannot clear.
    void settleUndecided() {
        for (auto& [pair, s] : pairs_) {
            if (s.overlap || !s.undecided)
                continue;
            const auto [a, b] = pair;
            const std::vector<Tri>&ta = f_.pieces[a].tris, &tb = f_.pieces[b].tris;
            const std::string both = pieceLabel(f_, a) + " and " + pieceLabel(f_, b);
            if (convex(a) && convex(b)) {
                // The example is written whatever the answer; run() reads it only where overlap is
                // set.
                s.overlap = exact::convexInteriorsMeet(f_, ta, tb);
                s.example = both + ": convex pieces that no plane separates";
            } else if (wellFormed(a) && wellFormed(b)) {
                s.overlap = exact::interiorsMeet(f_, ta, tb);
                s.example = both + ": their interiors meet where they touch at an edge or corner";
            } else {
                s.overlap = true;
                s.example = both +
                            ": they touch at an edge or corner, and one crosses itself or "
                            "pinches, so the judge cannot clear them";
            }
        }
    }

    bool wellFormed(int piece) const {
        return !facts_[piece].crossesItself && !facts_[piece].pinched;
    }

    // Shells that meet no face of another piece are inside it or apart from it as a whole.
    void compareShells() {
        // Boxes of whole pieces are needed here, because a piece deep inside another may have no
        // face whose box meets a face box of the other.
        std::vector<Box> boxes;
        for (size_t p = 0; p < f_.pieces.size(); ++p) {
            if (!facts_[p].solid() || f_.pieces[p].tris.empty())
                continue;
            CGAL::Bbox_3 b;
            for (const Tri& t : f_.pieces[p].tris)
                b += boxOf(f_, t);
            boxes.emplace_back(b, static_cast<int>(p));
        }
        CGAL::box_self_intersection_d(boxes.begin(), boxes.end(), [&](const Box& x, const Box& y) {
            const int a = std::min(x.info(), y.info());
            const int b = std::max(x.info(), y.info());
            // A pair whose faces never came near gets a fresh entry with empty sets, so all shells
            // of both pieces are tested.
            PairState& s = pairs_[{a, b}];
            if (s.overlap)
                return;
            if (shellInside(b, a, s.touchedShellsSecond) ||
                shellInside(a, b, s.touchedShellsFirst)) {
                s.overlap = true;
                s.example = pieceLabel(f_, a) + " and " + pieceLabel(f_, b) +
                            ": one holds a shell of the other";
            }
        });
    }

    // Whether a shell of piece `inner` that meets no face of `outer` lies inside it.
    bool shellInside(int inner, int outer, const std::set<int>& touched) {
        const std::vector<std::vector<Tri>>& shells = facts_[inner].shells;
        for (size_t s = 0; s < shells.size(); ++s) {
            if (touched.count(static_cast<int>(s)))
                continue;
            // One corner stands for the whole shell: as it meets no face of outer, it cannot be
            // partly inside.
            const exact::P3 p = exact::toP3(f_.points[shells[s].front()[0]]);
            // In the solid part of a piece the number is 1; within its cavity the outer shell
            // gives 1 and the cavity -1, so 0 means not inside. No result counts as not inside as
            // well.
            const std::optional<int> w = exact::winding(f_, f_.pieces[outer].tris, p);
            if (w && *w > 0)
                return true;
        }
        return false;
    }

    const Fracture& f_;
    std::vector<PieceFacts>& facts_;
    Verdict& v_;
    std::map<std::pair<int, int>, PairState> pairs_;
    std::map<int, bool> convex_;
};

}  // namespace

void checkZeroArea(const Fracture& f, std::vector<PieceFacts>& facts, Verdict& v) {
    for (size_t p = 0; p < f.pieces.size(); ++p) {
        const std::vector<Tri>& tris = f.pieces[p].tris;
        // Sized for each piece, even one without bad triangles, because compareFaces indexes it by
        // triangle.
        facts[p].zeroArea.assign(tris.size(), false);
        for (size_t i = 0; i < tris.size(); ++i) {
            const exact::Corners c(f, tris[i]);
            // Also true when two corners coincide.
            if (!CGAL::collinear(c.a, c.b, c.c))
                continue;
            facts[p].zeroArea[i] = true;
            note(v[Cause::kZeroArea],
                 pieceLabel(f, static_cast<int>(p)) + ": triangle " + std::to_string(i) + " " +
                     pointText(f.points[tris[i][0]]) + " " + pointText(f.points[tris[i][1]]) + " " +
                     pointText(f.points[tris[i][2]]));
        }
    }
}

void checkWinding(const Fracture& f, std::vector<PieceFacts>& facts, Verdict& v) {
    for (size_t p = 0; p < f.pieces.size(); ++p) {
        PieceFacts& pf = facts[p];
        if (!pf.edgesSound)
            continue;
        const auto& shells = pf.shells;
        // Stops at the first bad shell, so a piece gets at most one note here, and none if it is
        // already marked inverted.
        for (size_t s = 0; s < shells.size() && !pf.inverted; ++s) {
            const int sign = exact::volumeSign(f, shells[s]);
            // Around a shell the other shells of the piece wind 0 times (an outer shell) or
            // once (a cavity, which must then be wound inward).
            int around = 0;
            if (shells.size() > 1) {
                std::vector<Tri> others;
                for (size_t o = 0; o < shells.size(); ++o)
                    if (o != s)
                        others.insert(others.end(), shells[o].begin(), shells[o].end());
                around = exact::winding(f, others, exact::toP3(f.points[shells[s].front()[0]]))
                             .value_or(0);
            }
            // For a block with a cavity, the block's shell has around 0 and needs a positive
            // volume, while the cavity has around 1 and needs a negative one. A solid lump within
            // the cavity sees 1 - 1 = 0 and must be positive again. A sign of 0 always fails.
            const bool outward = (around == 0 && sign > 0) || (around == 1 && sign < 0);
            if (outward)
                continue;
            pf.inverted = true;
            note(v[Cause::kInverted], pieceLabel(f, static_cast<int>(p)) +
                                          (sign == 0  ? ": a shell of no volume"
                                           : sign < 0 ? ": a shell wound inward"
                                                      : ": a shell inside another wound outward") +
                                          ", volume " +
                                          std::to_string(pieceVolume(f, {"", shells[s]})));
        }
    }
}

// Judges only the net volume of each piece, without needing sound edges or shells. The tolerance
// scales with the total: for a total of 2.0 it is 2e-9, so -1e-9 passes and -3e-9 is reported.
void checkWholeVolumes(const Fracture& f, std::vector<PieceFacts>& facts, Verdict& v) {
    constexpr double kRounding = 1e-9;
    const double noise = kRounding * std::fabs(totalVolume(f));
    for (size_t p = 0; p < f.pieces.size(); ++p) {
        const double volume = pieceVolume(f, f.pieces[p]);
        if (volume >= -noise)
            continue;
        facts[p].inverted = true;
        note(v[Cause::kInverted],
             pieceLabel(f, static_cast<int>(p)) + ": volume " + std::to_string(volume));
    }
}

// Expects zeroArea, shells and shellOf to be filled in already. A new object per call starts with
// no pairs and an empty convexity cache.
void checkCrossings(const Fracture& f, std::vector<PieceFacts>& facts, Verdict& v) {
    Crossings(f, facts, v).run();
}

}  // namespace checks::steps
