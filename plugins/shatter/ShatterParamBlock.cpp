/*
 * Turns the static parameter table into the descriptor of the modifier's parameter block and
 * supplies the checks that run on values written to it. During static initialisation defOf makes a
 * ParamDef from each ParamRow, and those definitions join the rollout list in g_blockDesc, which
 * GetShatterBlockDesc hands out. The accessor goes back to the same table on a write to find the
 * limits, while the validator is attached to the node list alone. Both are single shared objects
 * that the definitions point to, so they have to live as long as the descriptor.
 */
#include "host/scene/ModContexts.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterNodes.h"
#include "plugins/shatter/ShatterParamTable.h"
#include "resources/shatter/ShatterIds.h"

using namespace shatter_res;

namespace {

// Keeps every written value of a parameter with a clamp inside it. Ints and bools compare as
// signed ints, floats as floats.
class ShatterPBAccessor : public PBAccessor {
public:
    void Set(PB2Value& v, ReferenceMaker* owner, ParamID id, int, TimeValue) override {
        auto* mod = dynamic_cast<KalvexShatter*>(owner);
        // Values written for another kind of owner, or before the modifier has its pblock, pass
        // through unchanged.
        if (!mod || !mod->pblock)
            return;
        const ParamRow* row = FindShatterParamRow(id);
        if (!row || !row->clamp.present)
            return;
        if (IsFloatType(row->type)) {
            auto low = static_cast<float>(row->clamp.low),
                 high = static_cast<float>(row->clamp.high);
            v.f = v.f < low ? low : (v.f > high ? high : v.f);
        } else {
            // The table holds limits as doubles, so they are cast back first; a max_tet_amount of
            // 500 becomes 1000 here.
            auto low = static_cast<int>(row->clamp.low), high = static_cast<int>(row->clamp.high);
            v.i = v.i < low ? low : (v.i > high ? high : v.i);
        }
    }
};

// Accepts a node for the object list when it is a point source: not the node the modifier
// works on, not already listed, and a mesh, a shape or a particle system.
class KXVoronoiNodeValidator : public PBValidator {
public:
    BOOL Validate(PB2Value& v) override {
        auto* node = dynamic_cast<INode*>(v.r);
        return node && IsAcceptableNode(node, owner_) ? TRUE : FALSE;
    }
    BOOL Validate(PB2Value& v, ReferenceMaker* owner, ParamID, int) override {
        owner_ = dynamic_cast<KalvexShatter*>(owner);
        return Validate(v);
    }

private:
    // Kept between calls: the one-argument Validate judges a node against the owner of the latest
    // four-argument call, or null before the first.
    KalvexShatter* owner_ = nullptr;
};

ShatterPBAccessor g_accessor;
KXVoronoiNodeValidator g_nodeValidator;

PB2Value valueOf(int type, double v) {
    return IsFloatType(type) ? PB2Value::Float(static_cast<float>(v))
                             : PB2Value::Int(static_cast<int>(v));
}

ParamDef defOf(const ParamRow& row) {
    ParamDef p;
    p.id = row.id;
    p.name = row.name;
    p.type = row.type;
    p.flags = row.flags;
    p.localName = row.localName;
    p.tooltip = row.tooltip;
    // A string row takes its default from the constant, so the number in its def column is never
    // used.
    p.def =
        IsStringType(row.type) ? PB2Value::Str(kExplodeSuffixDefault) : valueOf(row.type, row.def);
    p.hasRange = row.range.present;
    p.low = valueOf(row.type, row.range.low);
    p.high = valueOf(row.type, row.range.high);
    const ParamControl& c = row.control;
    p.ui.type = c.type;
    p.ui.edit = c.edit;
    p.ui.map = c.map;
    if (c.type == TYPE_SPINNER)
        p.ui.controls = {c.first, c.second};
    else if (c.type != TYPE_NO_UI)
        p.ui.controls = {c.first};
    // Items and stored values pair up by position, so picking gradient stores 2. Every combo box
    // row gets this same noise list.
    if (c.type == TYPE_INT_COMBOBOX) {
        p.comboItems = {IDS_NOISE_NONE, IDS_NOISE_VALUE, IDS_NOISE_GRADIENT, IDS_NOISE_SIMPLEX,
                        IDS_NOISE_CELLULAR};
        p.ui.values = {0, 1, 2, 3, 4};
    }
    p.accessor = row.clamp.accessor ? &g_accessor : nullptr;
    p.validator = row.id == kVoronoiObjectObjList ? &g_nodeValidator : nullptr;
    return p;
}

std::vector<ParamDef> shatterParamDefs() {
    std::vector<ParamDef> defs;
    for (const ParamRow& row : ShatterParamRows())
        defs.push_back(defOf(row));
    return defs;
}

ParamBlockDesc2::BlockInfo shatterBlockInfo() {
    ParamBlockDesc2::BlockInfo info;
    info.id = kShatterBlock;
    info.name = L"KalvexShatter";
    info.localName = 0;
    info.classDesc = GetKalvexShatterDesc();
    info.flags = P_AUTO_CONSTRUCT | P_AUTO_UI | P_MULTIMAP;
    info.refNo = kRefParams;
    // The first field of a rollout is the same ShatterMap value that defOf puts in ui.map, which
    // ties a control to its dialog.
    info.rollouts = {
        RolloutDef{kMapLattice, IDD_LATTICE, IDS_LATTICE, 0, nullptr},
        RolloutDef{kMapDamage, IDD_DAMAGE, IDS_DAMAGE, APPENDROLL_CLOSED, nullptr},
        RolloutDef{kMapClusters, IDD_CLUSTERS, IDS_CLUSTERS, APPENDROLL_CLOSED, nullptr},
        RolloutDef{kMapMesh, IDD_MESH, IDS_MESH, APPENDROLL_CLOSED, nullptr},
        RolloutDef{kMapExplode, IDD_EXPLODE, IDS_EXPLODE, APPENDROLL_CLOSED, nullptr},
        RolloutDef{kMapAbout, IDD_ABOUT, IDS_ABOUT, APPENDROLL_CLOSED, nullptr},
    };
    return info;
}

ParamBlockDesc2 g_blockDesc(shatterBlockInfo(), shatterParamDefs());

}  // namespace

ParamBlockDesc2* GetShatterBlockDesc() {
    return &g_blockDesc;
}
