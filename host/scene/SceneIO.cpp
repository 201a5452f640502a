/*
 * Writes the scene to a byte vector and rebuilds it from one. Saving lists the targets reachable
 * from the top-level nodes, and a target's position in that list is the id by which references and
 * the node list name it. Loading runs in stages whose order matters: parse the records, look up
 * classes, create objects, load their data, place references, attach nodes, run post-load
 * callbacks. The vectors passed between stages are parallel: entry i of the records, the classes
 * and the made objects is the same target.
 */
#include <algorithm>
#include <cstring>

#include "host/scene/Chunks.h"
#include "host/scene/ClassDirectory.h"
#include "host/scene/HostApp.h"

// A saved scene: one chunk per reference target (its class, its own data and its references as
// target indexes), then the list of top-level nodes.
namespace {

// These ids are part of the saved format: with a value changed, scenes saved before no longer load
// as they were.
constexpr USHORT kTargetChunk = 0x0010;
constexpr USHORT kClassChunk = 0x0011;
constexpr USHORT kDataChunk = 0x0012;
constexpr USHORT kRefsChunk = 0x0013;
constexpr USHORT kNodesChunk = 0x0020;

// What one target's chunk holds. Without a class chunk the ids stay zero, and findClasses looks
// them up like any others.
struct TargetRecord {
    SClass_ID super = 0;
    ULONG a = 0, b = 0;
    std::vector<uint8_t> data;
    // Entry k is the target index for reference slot k, so the order must stay as saved.
    std::vector<int> refs;
};

// Walks depth first and lists a target before what it refers to. Listing it before the recursion
// is what ends cycles and keeps shared targets single: if A refers to B and C, and B to C, the
// result is A, B, C. The search is linear, so the cost grows with the square of the target count.
void collect(ReferenceTarget* t, std::vector<ReferenceTarget*>& out) {
    if (!t || std::find(out.begin(), out.end(), t) != out.end())
        return;
    out.push_back(t);
    for (int i = 0; i < t->NumRefs(); ++i)
        collect(t->GetReference(i), out);
}

// Copies raw bytes into v, so T must be trivially copyable and have the size it had when written.
template <class T>
bool get(ILoad& l, T& v) {
    return l.Read(&v, sizeof v, nullptr) == IO_OK;
}

// Reads the subchunks of the open target chunk until none is left. They may come in any order, and
// unknown ids are skipped.
bool readTarget(ILoad& l, TargetRecord& rec) {
    IOResult res;
    while ((res = l.OpenChunk()) == IO_OK) {
        bool ok = true;
        switch (l.CurChunkID()) {
            case kClassChunk:
                ok = get(l, rec.super) && get(l, rec.a) && get(l, rec.b);
                break;
            case kDataChunk: {
                // The chunk's length counts six bytes besides the data: a length of 26 means 20
                // bytes to read.
                ULONG n = l.CurChunkLength() - 6;
                rec.data.resize(n);
                ok = l.Read(rec.data.data(), n, nullptr) == IO_OK;
                break;
            }
            case kRefsChunk: {
                int n = 0;
                // A count above the chunk's length in bytes cannot be real, so it is refused
                // before the loop starts. The loop also stops at the first id that cannot be read.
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

// What a saved scene lists, read before anything is made.
struct SceneRecords {
    std::vector<TargetRecord> targets;
    std::vector<int> nodeIds;
};

// Fills scene without creating anything. On false, scene may hold part of the records and must not
// be used.
bool readScene(const std::vector<uint8_t>& bytes, SceneRecords& scene) {
    ILoad top(bytes);
    IOResult res;
    // A scene cut short at a chunk's end still reads; its node list, written last, is then gone.
    bool sawNodes = false;
    while ((res = top.OpenChunk()) == IO_OK) {
        bool ok = true;
        if (top.CurChunkID() == kTargetChunk) {
            scene.targets.emplace_back();
            ok = readTarget(top, scene.targets.back());
        } else if (top.CurChunkID() == kNodesChunk) {
            sawNodes = true;
            int id;
            // The node list has no count: ids are read until the chunk runs out.
            while (top.Read(&id, sizeof id, nullptr) == IO_OK)
                scene.nodeIds.push_back(id);
        }
        top.CloseChunk();
        if (!ok)
            return false;
    }
    // The node ids later index the made objects directly, so they are checked here. With 3
    // targets, ids 0 to 2 pass and a 3 fails the whole scene.
    if (res != IO_END || !sawNodes)
        return false;
    const int count = static_cast<int>(scene.targets.size());
    return std::all_of(scene.nodeIds.begin(), scene.nodeIds.end(),
                       [count](int id) { return id >= 0 && id < count; });
}

// Every class must be known before anything is made.
bool findClasses(const std::vector<TargetRecord>& targets, std::vector<ClassDesc*>& classes) {
    for (const TargetRecord& r : targets) {
        ClassDesc* cd = ClassDirectory::Get().Find(r.super, Class_ID(r.a, r.b));
        if (!cd)
            return false;
        classes.push_back(cd);
    }
    return true;
}

// Each target is locked until the scene holds it, so that no reference made or dropped on the
// way deletes it.
bool makeTargets(const std::vector<ClassDesc*>& classes, std::vector<ReferenceTarget*>& made) {
    for (ClassDesc* cd : classes) {
        auto* t = static_cast<ReferenceTarget*>(cd->Create(TRUE));
        // The objects made so far stay in made, where the caller finds them to discard.
        if (!t)
            return false;
        t->SetAFlag(A_LOCK_TARGET);
        made.push_back(t);
    }
    return true;
}

// Expects made to have one object for each record, which holds once makeTargets has succeeded.
bool loadTargets(const std::vector<TargetRecord>& targets,
                 const std::vector<ReferenceTarget*>& made, ILoad& master) {
    for (size_t i = 0; i < targets.size(); ++i) {
        // Each object reads from a loader over its own bytes, so it cannot run into the next
        // target's data. The loader also gets the full list of objects, including those not loaded
        // yet.
        ILoad one(targets[i].data);
        one.targets = made;
        const bool ok = made[i]->Load(&one) == IO_OK;
        // The loader ends with this pass of the loop, so its callbacks move to master, which lasts
        // until the whole scene stands.
        master.AdoptCallbacks(one);
        if (!ok)
            return false;
    }
    return true;
}

void placeReferences(const std::vector<TargetRecord>& targets,
                     const std::vector<ReferenceTarget*>& made, const ILoad& master) {
    for (size_t i = 0; i < targets.size(); ++i) {
        for (size_t k = 0; k < targets[i].refs.size(); ++k) {
            // Runs after the objects have loaded their data. A slot that already holds the right
            // target is left alone, and a null target leaves the slot as it is.
            ReferenceTarget* target = master.GetTarget(targets[i].refs[k]);
            if (target && made[i]->GetReference(static_cast<int>(k)) != target)
                made[i]->ReplaceReference(static_cast<int>(k), target);
        }
    }
}

// Frees what a failed load made. The references among them go first, while every one is still
// locked, so that none is deleted twice.
void discard(const std::vector<ReferenceTarget*>& made) {
    for (ReferenceTarget* t : made)
        t->DeleteAllRefs();
    for (ReferenceTarget* t : made)
        t->DeleteThis();
}

}  // namespace

// Writes for each target its class, data and references, in that order, and the node list last.
// readScene refuses bytes that lack this list.
std::vector<uint8_t> HostApp::SaveScene() {
    ISave save;
    std::vector<INode*> nodes = Nodes();
    // The list must be complete before the first target is written, because a reference may point
    // to a target further down it.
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

// Replaces the current scene. Bytes that cannot be parsed or that name an unknown class return
// false with the scene untouched; a later failure returns false and leaves the scene reset.
bool HostApp::LoadScene(const std::vector<uint8_t>& bytes) {
    SceneRecords scene;
    std::vector<ClassDesc*> classes;
    if (!readScene(bytes, scene) || !findClasses(scene.targets, classes))
        return false;
    // From here on the old scene is gone, which is why the checks that need no objects come first.
    ResetScene();
    std::vector<ReferenceTarget*> made;
    // Callbacks that never run are cancelled when master goes.
    ILoad master({});
    if (!makeTargets(classes, made) || !loadTargets(scene.targets, made, master)) {
        discard(made);
        ResetScene();
        return false;
    }
    // placeReferences turns ids into objects through this list, so it must be set before the call.
    master.targets = made;
    placeReferences(scene.targets, made, master);
    // Nodes are attached in the order they were saved; a listed target that is not a node is
    // passed over.
    for (int id : scene.nodeIds)
        if (auto* n = dynamic_cast<INode*>(made[id]))
            root_->AttachChild(n);
    // The references are in place by now, so these objects can give up the lock. Nodes keep
    // theirs.
    for (ReferenceTarget* t : made)
        if (!dynamic_cast<INode*>(t))
            t->ClearAFlag(A_LOCK_TARGET);
    // Comes last so that callbacks see the references placed and the nodes attached.
    master.RunPostLoadCallbacks();
    return true;
}
