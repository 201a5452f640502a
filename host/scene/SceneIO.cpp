#include <algorithm>
#include <cstring>

#include "host/scene/Chunks.h"
#include "host/scene/ClassDirectory.h"
#include "host/scene/HostApp.h"

// A saved scene: one chunk per reference target (its class, its own data and its references as
// target indexes), then the list of top-level nodes.
namespace {

constexpr USHORT kTargetChunk = 0x0010;
constexpr USHORT kClassChunk = 0x0011;
constexpr USHORT kDataChunk = 0x0012;
constexpr USHORT kRefsChunk = 0x0013;
constexpr USHORT kNodesChunk = 0x0020;

struct TargetRecord {
    SClass_ID super = 0;
    ULONG a = 0, b = 0;
    std::vector<uint8_t> data;
    std::vector<int> refs;
};

void collect(ReferenceTarget* t, std::vector<ReferenceTarget*>& out) {
    if (!t || std::find(out.begin(), out.end(), t) != out.end())
        return;
    out.push_back(t);
    for (int i = 0; i < t->NumRefs(); ++i)
        collect(t->GetReference(i), out);
}

template <class T>
bool get(ILoad& l, T& v) {
    return l.Read(&v, sizeof v, nullptr) == IO_OK;
}

bool readTarget(ILoad& l, TargetRecord& rec) {
    IOResult res;
    while ((res = l.OpenChunk()) == IO_OK) {
        bool ok = true;
        switch (l.CurChunkID()) {
            case kClassChunk:
                ok = get(l, rec.super) && get(l, rec.a) && get(l, rec.b);
                break;
            case kDataChunk: {
                ULONG n = l.CurChunkLength() - 6;
                rec.data.resize(n);
                ok = l.Read(rec.data.data(), n, nullptr) == IO_OK;
                break;
            }
            case kRefsChunk: {
                int n = 0;
                ok = get(l, n) && n >= 0 && static_cast<ULONG>(n) <= l.CurChunkLength();
                for (int i = 0; ok && i < n; ++i) {
                    int id = -1;
                    ok = get(l, id);
                    rec.refs.push_back(id);
                }
                break;
            }
            default:
                break;
        }
        l.CloseChunk();
        if (!ok)
            return false;
    }
    return res == IO_END;
}

}  // namespace

std::vector<uint8_t> HostApp::SaveScene() {
    ISave save;
    std::vector<INode*> nodes = Nodes();
    for (INode* n : nodes)
        collect(n, save.targets);
    for (ReferenceTarget* t : save.targets) {
        save.BeginChunk(kTargetChunk);
        save.BeginChunk(kClassChunk);
        SClass_ID super = t->SuperClassID();
        Class_ID id = t->ClassID();
        ULONG a = id.PartA(), b = id.PartB();
        save.Write(&super, sizeof super, nullptr);
        save.Write(&a, sizeof a, nullptr);
        save.Write(&b, sizeof b, nullptr);
        save.EndChunk();
        save.BeginChunk(kDataChunk);
        t->Save(&save);
        save.EndChunk();
        save.BeginChunk(kRefsChunk);
        int n = t->NumRefs();
        save.Write(&n, sizeof n, nullptr);
        for (int i = 0; i < n; ++i) {
            int ref = save.GetRefID(t->GetReference(i));
            save.Write(&ref, sizeof ref, nullptr);
        }
        save.EndChunk();
        save.EndChunk();
    }
    save.BeginChunk(kNodesChunk);
    for (INode* n : nodes) {
        int ref = save.GetRefID(n);
        save.Write(&ref, sizeof ref, nullptr);
    }
    save.EndChunk();
    return save.TakeBytes();
}

bool HostApp::LoadScene(const std::vector<uint8_t>& bytes) {
    ILoad top(bytes);
    std::vector<TargetRecord> records;
    std::vector<int> nodeIds;
    IOResult res;
    while ((res = top.OpenChunk()) == IO_OK) {
        bool ok = true;
        if (top.CurChunkID() == kTargetChunk) {
            records.emplace_back();
            ok = readTarget(top, records.back());
        } else if (top.CurChunkID() == kNodesChunk) {
            int id;
            while (top.Read(&id, sizeof id, nullptr) == IO_OK)
                nodeIds.push_back(id);
        }
        top.CloseChunk();
        if (!ok)
            return false;
    }
    if (res != IO_END)
        return false;
    for (int id : nodeIds)
        if (id < 0 || id >= static_cast<int>(records.size()))
            return false;
    // Every class must be known before anything is made.
    std::vector<ClassDesc*> classes;
    for (auto& r : records) {
        ClassDesc* cd = ClassDirectory::Get().Find(r.super, Class_ID(r.a, r.b));
        if (!cd)
            return false;
        classes.push_back(cd);
    }
    ResetScene();
    std::vector<ReferenceTarget*> made;
    for (ClassDesc* cd : classes) {
        auto* t = static_cast<ReferenceTarget*>(cd->Create(TRUE));
        t->SetAFlag(A_LOCK_TARGET);  // kept until the references are in place
        made.push_back(t);
    }
    ILoad master({});
    master.targets = made;
    bool ok = true;
    for (size_t i = 0; i < records.size() && ok; ++i) {
        ILoad one(records[i].data);
        one.targets = made;
        ok = made[i]->Load(&one) == IO_OK;
        master.AdoptCallbacks(one);
    }
    for (size_t i = 0; i < records.size() && ok; ++i) {
        for (size_t k = 0; k < records[i].refs.size(); ++k) {
            ReferenceTarget* target = master.GetTarget(records[i].refs[k]);
            if (target && made[i]->GetReference(static_cast<int>(k)) != target)
                made[i]->ReplaceReference(static_cast<int>(k), target);
        }
    }
    for (int id : nodeIds)
        if (auto* n = dynamic_cast<INode*>(made[id]))
            root_->AttachChild(n);
    for (ReferenceTarget* t : made)
        if (!dynamic_cast<INode*>(t))
            t->ClearAFlag(A_LOCK_TARGET);
    if (ok)
        master.RunPostLoadCallbacks();
    if (!ok)
        ResetScene();
    return ok;
}
