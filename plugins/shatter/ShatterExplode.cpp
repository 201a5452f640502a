#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "host/mesh/MeshDelta.h"
#include "host/runtime/CRand.h"
#include "host/scene/ModContexts.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterExplode.h"
#include "plugins/shatter/ShatterModData.h"

namespace api = Kalvex::IKXShatter;

namespace {

constexpr int kSummaryMs = 2000;
constexpr int kRandMax = 32767;
constexpr int kMinPieceVerts = 3;

struct Tally {
    int success = 0, failed = 0;
};

void showSummary(const MCHAR* format, const Tally& tally) {
    wchar_t text[128];
    std::swprintf(text, 128, format, tally.success, tally.failed);
    GetCOREInterface()->DisplayTempPrompt(text, kSummaryMs);
}

// Carries the faces of the exploded mesh that are selected over to its pieces. The engine
// writes the faces of each piece as one run after those of the piece before it; a piece found to
// be that run takes its selection from the run alone, any other from a walk over the mesh.
class SelectionCarrier {
public:
    explicit SelectionCarrier(const Mesh& mesh)
        : mesh_(mesh), anySelected_(mesh.faceSel.AnyBitSet()) {}

    // piece holds the faces of the mesh that g holds, in index order.
    void carry(const BitArray& g, Mesh& piece) {
        if (!anySelected_)
            return;
        const int count = piece.getNumFaces();
        if (!isRunFrom(g, next_, count)) {
            walk(g, piece);
            return;
        }
        for (int k = 0; k < count; ++k)
            if (selected(next_ + k))
                piece.faceSel.Set(k);
        next_ += count;
    }

private:
    bool selected(int f) const { return f < mesh_.faceSel.GetSize() && mesh_.faceSel[f]; }

    // Whether the count faces of the mesh that g holds are those from first on: g holds each of
    // them, and so no other.
    bool isRunFrom(const BitArray& g, int first, int count) const {
        if (first + count > std::min(g.GetSize(), mesh_.getNumFaces()))
            return false;
        for (int f = first; f < first + count; ++f)
            if (!g[f])
                return false;
        return true;
    }

    void walk(const BitArray& g, Mesh& piece) {
        int k = 0;
        for (int f = 0; f < mesh_.getNumFaces() && k < piece.getNumFaces(); ++f) {
            if (f >= g.GetSize() || !g[f])
                continue;
            if (selected(f))
                piece.faceSel.Set(k);
            ++k;
            next_ = f + 1;
        }
    }

    const Mesh& mesh_;
    bool anySelected_;
    int next_ = 0;  // where the next piece's run would start
};

// A piece of the source's faces in g, with the faces of g that were selected still selected.
bool cutPiece(Mesh& mesh, const BitArray& g, SelectionCarrier& selection, TriObject* obj) {
    MeshDelta().Detach(mesh, &obj->mesh, g, TRUE, FALSE, FALSE);
    Mesh& piece = obj->mesh;
    if (piece.getNumFaces() < 1 || piece.getNumVerts() < kMinPieceVerts)
        return false;
    selection.carry(g, piece);
    return true;
}

// A new node for obj; without one, obj is deleted and the piece counts as failed.
INode* nodeFor(Interface* ip, TriObject* obj, Tally& tally) {
    INode* node = ip->CreateObjectNode(obj);
    if (!node) {
        obj->DeleteThis();
        ++tally.failed;
    }
    return node;
}

// A wire colour of three draws: blue first, then green, then red.
COLORREF randomWireColor() {
    auto channel = [] {
        float x = static_cast<float>(crt::rand()) / static_cast<float>(kRandMax);
        return static_cast<int>(std::lround(x * 255.0f));
    };
    int b = channel();
    int g = channel();
    int r = channel();
    return RGB(r, g, b);
}

// Modifiers whose last node was deleted while they were exploding: they are deleted at the next
// explode of another modifier, or when the module unloads, never while on the call stack.
struct Retired {
    std::vector<KalvexShatter*> mods;
    void release() {
        for (KalvexShatter* m : mods) {
            m->ClearAFlag(A_LOCK_TARGET);
            m->DeleteThis();
        }
        mods.clear();
    }
    ~Retired() { release(); }
};
// Made on first use, so that it goes before the module's descriptors when the module unloads.
Retired& retired() {
    static Retired r;
    return r;
}

// Deletes the sources whose pieces took their place. The modifier outlives its nodes here: the
// notification that started the explode still runs in it.
void deleteSources(KalvexShatter* mod, const INodeTab& sources, const INodeTab& pieces) {
    if (sources.empty())
        return;
    bool locked = mod->TestAFlag(A_LOCK_TARGET);
    mod->SetAFlag(A_LOCK_TARGET);
    for (INode* n : sources)
        GetCOREInterface()->DeleteNode(n, FALSE);
    SelectNodeTab(pieces, TRUE, TRUE);
    if (locked)
        return;
    if (mod->Dependents().empty())
        retired().mods.push_back(mod);
    else
        mod->ClearAFlag(A_LOCK_TARGET);
}

}  // namespace

void PlacePiece(TriObject* obj, INode* node, const Matrix3& objTM, TimeValue t) {
    Box3 box = obj->mesh.getBoundingBox();
    Point3 c = box.Center();
    Matrix3 r = objTM;
    r.SetTrans(Point3::Origin);
    Point3 d = r.PointTransform(c);
    node->SetNodeTM(t, objTM * TransMatrix(d));
    Matrix3 back = TransMatrix(-c);
    for (Point3& v : obj->mesh.verts)
        v = back.PointTransform(v);
}

void TakeOverSource(const INodeTab& nodes, INode* source, const MSTR& suffix) {
    MSTR name(source->GetName());
    name.append(suffix);
    for (INode* n : nodes) {
        MakeNameUnique(name);
        n->SetName(name.c_str());
        n->CopyProperties(source);
        n->SetMtl(source->GetMtl());
    }
}

namespace {

// Pieces and snapshots show their mesh shaded, without its vertex colours.
void hideVertexColors(INode* n) {
    n->SetCVertMode(0);
    n->SetShadeCVerts(1);
    n->SetVertexColorType(0);
}

}  // namespace

void KalvexShatter::ExplodeToObjects(TimeValue t) {
    if (!ip)
        return;
    bool deleteSource = intAt(kExplodeDelete, t) != 0;
    bool randomColors = intAt(kExplodeAssignRndColor, t) != 0;
    bool glue = intAt(kExplodeGlue, t) != 0;
    bool byElements = intAt(kExplodeByElements, t) != 0;
    const MCHAR* suffixText = pblock->GetStr(kExplodeSuffix, 0, 0);
    MSTR suffix(suffixText ? suffixText : L"");
    retired().release();
    ModContextList list;
    INodeTab sources, replaced, allPieces;
    GetModContexts(this, list, sources);
    Tally tally;
    bool stopped = false;
    for (size_t i = 0; i < list.size(); ++i) {
        KXShatterModData* data = ShatterData(list[i]);
        INode* source = sources[i];
        if (!data || !source) {
            ++tally.failed;
            continue;
        }
        Mesh mesh;
        std::vector<BitArray> groups;
        api::Explode(data->engine, t, glue, byElements, mesh, groups);
        // An engine without pieces ends the whole operation, as far as it went.
        if (groups.empty()) {
            stopped = true;
            break;
        }
        Matrix3 objTM = source->GetObjectTM(t);
        SelectionCarrier selection(mesh);
        INodeTab made;
        for (const BitArray& g : groups) {
            TriObject* obj = CreateNewTriObject();
            if (!obj) {
                ++tally.failed;
                continue;
            }
            if (!cutPiece(mesh, g, selection, obj)) {
                obj->DeleteThis();
                ++tally.failed;
                continue;
            }
            INode* node = nodeFor(ip, obj, tally);
            if (!node)
                continue;
            made.push_back(node);
            PlacePiece(obj, node, objTM, t);
            ++tally.success;
        }
        TakeOverSource(made, source, suffix);
        for (INode* n : made)
            hideVertexColors(n);
        if (randomColors)
            for (INode* n : made)
                n->SetWireColor(randomWireColor());
        // Only a source whose pieces took its place goes.
        if (deleteSource && !made.empty()) {
            replaced.push_back(source);
            allPieces.insert(allPieces.end(), made.begin(), made.end());
        }
    }
    if (!stopped)
        showSummary(L"Explode: success %d, failed %d", tally);
    deleteSources(this, replaced, allPieces);
}

void KalvexShatter::TakeSnapshot(TimeValue t) {
    if (!ip)
        return;
    ModContextList list;
    INodeTab sources;
    GetModContexts(this, list, sources);
    Tally tally;
    for (size_t i = 0; i < list.size(); ++i) {
        KXShatterModData* data = ShatterData(list[i]);
        INode* source = sources[i];
        if (!data || !source) {
            ++tally.failed;
            continue;
        }
        MSTR name(source->GetName());
        name.append(L"_snapshot_");
        MakeNameUnique(name);
        TriObject* obj = CreateNewTriObject();
        if (!obj) {
            ++tally.failed;
            continue;
        }
        INode* node = nodeFor(ip, obj, tally);
        if (!node)
            continue;
        node->SetName(name.c_str());
        node->CopyProperties(source);
        node->SetNodeTM(t, source->GetNodeTM(t));
        node->SetMtl(source->GetMtl());
        node->SetObjOffset(source->GetObjOffset());
        hideVertexColors(node);
        api::GetFinalMesh(data->engine, obj->mesh);
        ++tally.success;
    }
    showSummary(L"Snapshot: success %d, failed %d", tally);
    ip->RedrawViews(t);
}
