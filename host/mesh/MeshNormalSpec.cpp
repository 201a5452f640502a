/*
 * Stores normals per face corner and rebuilds those that were not specified. The rebuild first
 * packs the normals that specified corners use, then groups the remaining corners around each
 * vertex by smoothing bits and appends one normal per group. The face and normal counts are kept
 * apart from the array sizes, which may be larger, so loops must run to the counts.
 */
#include "host/mesh/MeshNormalSpec.h"

#include <vector>

#include "host/mesh/Mesh.h"

// Sets the storage size and lowers the count in use if it no longer fits, but never raises it;
// SetNumFaces does that. Negative sizes count as 0.
bool MeshNormalSpec::FAlloc(int num, bool keep) {
    num = num < 0 ? 0 : num;
    if (!keep)
        mFaces.clear();
    mFaces.resize(num);
    if (mNumFaces > num)
        mNumFaces = num;
    return true;
}

void MeshNormalSpec::SetNumFaces(int num) {
    num = num < 0 ? 0 : num;
    // Storage only grows here. Lowering the count leaves the old entries in place, and raising it
    // again within the storage brings them back.
    if (num > static_cast<int>(mFaces.size()))
        FAlloc(num);
    mNumFaces = num;
}

bool MeshNormalSpec::NAlloc(int num, bool keep) {
    num = num < 0 ? 0 : num;
    if (!keep)
        mNormals.clear();
    mNormals.resize(num);
    mNormalExplicit.SetSize(num, keep);
    if (mNumNormals > num)
        mNumNormals = num;
    return true;
}

void MeshNormalSpec::SetNumNormals(int num) {
    num = num < 0 ? 0 : num;
    if (num > static_cast<int>(mNormals.size()))
        NAlloc(num);
    mNumNormals = num;
}

// The parent pointer survives, so CheckNormals can rebuild afterwards.
void MeshNormalSpec::Clear() {
    mFaces.clear();
    mNormals.clear();
    mNumFaces = mNumNormals = 0;
    mNormalExplicit.SetSize(0);
    mFlags = 0;
}

// Renumbers, in order, the normals that specified corners use and drops the others.
void MeshNormalSpec::keepSpecifiedNormals() {
    // First a mark, 0 for used and -1 for unused, then the new number: if only normals 1 and 3 of
    // 4 are used, it ends as -1, 0, -1, 1.
    std::vector<int> newId(mNumNormals, -1);
    for (int f = 0; f < mNumFaces; ++f) {
        for (int k = 0; k < 3; ++k) {
            int id = mFaces[f].GetNormalID(k);
            if (mFaces[f].GetSpecified(k) && id >= 0 && id < mNumNormals)
                newId[id] = 0;
        }
    }
    std::vector<Point3> kept;
    BitArray keptExplicit(mNumNormals);
    for (int i = 0; i < mNumNormals; ++i) {
        if (newId[i] < 0)
            continue;
        newId[i] = static_cast<int>(kept.size());
        keptExplicit.Set(newId[i], mNormalExplicit[i]);
        kept.push_back(mNormals[i]);
    }
    for (int f = 0; f < mNumFaces; ++f) {
        for (int k = 0; k < 3; ++k) {
            int id = mFaces[f].GetNormalID(k);
            // A corner specified with an id out of range loses its mark here, so it is computed
            // like the unspecified ones.
            bool valid = mFaces[f].GetSpecified(k) && id >= 0 && id < mNumNormals;
            mFaces[f].SetNormalID(k, valid ? newId[id] : -1);
            if (!valid)
                mFaces[f].SetSpecified(k, false);
        }
    }
    mNormals = kept;
    mNumNormals = static_cast<int>(kept.size());
    mNormalExplicit.SetSize(mNumNormals, false);
    for (int i = 0; i < mNumNormals; ++i)
        mNormalExplicit.Set(i, keptExplicit[i]);
}

namespace {

struct CornerGroup {
    uint32_t bits = 0;
    Point3 sum;
    std::vector<std::pair<int, int>> corners;  // (face, corner)
};

Point3 unitFaceNormal(const Mesh& mesh, int f) {
    const Face& face = mesh.faces[f];
    const Point3& a = mesh.verts[face.v[0]];
    Point3 n = CrossProd(mesh.verts[face.v[1]] - a, mesh.verts[face.v[2]] - a);
    return n.Normalize();
}

// Groups the corners around one vertex: a corner joins every group with which its face shares a
// smoothing bit, and groups it joins merge; group 0 stays alone.
void addCorner(std::vector<CornerGroup>& groups, uint32_t bits, const Point3& normal, int f,
               int k) {
    // Nonzero groups never share a bit with one another. With groups of bits 1 and 2, a corner of
    // bits 3 joins the first and merges the second into it. The pointer stays valid because erased
    // groups lie behind the target, and a group is appended only when there is no target.
    CornerGroup* target = nullptr;
    for (size_t g = 0; g < groups.size();) {
        if (!bits || !(groups[g].bits & bits)) {
            ++g;
            continue;
        }
        if (!target) {
            target = &groups[g++];
            continue;
        }
        target->bits |= groups[g].bits;
        target->sum += groups[g].sum;
        target->corners.insert(target->corners.end(), groups[g].corners.begin(),
                               groups[g].corners.end());
        groups.erase(groups.begin() + static_cast<long>(g));
    }
    if (!target) {
        groups.emplace_back();
        target = &groups.back();
    }
    target->bits |= bits;
    target->sum += normal;
    target->corners.emplace_back(f, k);
}

}  // namespace

// Needs a parent and no more faces in use than the parent has, which CheckNormals ensures. The
// corners get an id but stay unspecified, so the next check drops these normals and computes them
// afresh.
void MeshNormalSpec::computeUnspecifiedCorners() {
    const Mesh& mesh = *mpParent;
    std::vector<std::vector<std::pair<int, int>>> vertCorners(mesh.numVerts);
    for (int f = 0; f < mNumFaces; ++f) {
        for (int k = 0; k < 3; ++k) {
            if (!mFaces[f].GetSpecified(k))
                vertCorners[mesh.faces[f].v[k]].emplace_back(f, k);
        }
    }
    std::vector<CornerGroup> groups;
    for (const auto& corners : vertCorners) {
        groups.clear();
        // Each face adds a unit normal, so its area carries no weight in the sum.
        for (auto [f, k] : corners)
            addCorner(groups, mesh.faces[f].smGroup, unitFaceNormal(mesh, f), f, k);
        for (const CornerGroup& group : groups) {
            int id = mNumNormals;
            SetNumNormals(id + 1);
            mNormals[id] = group.sum.Normalize();
            mNormalExplicit.SetSize(mNumNormals, true);
            for (auto [f, k] : group.corners)
                mFaces[f].SetNormalID(k, id);
        }
    }
}

void MeshNormalSpec::CheckNormals() {
    if (!mpParent)
        return;
    if (mNumFaces != mpParent->numFaces)
        SetNumFaces(mpParent->numFaces);
    // This order matters: the computed normals belong to unspecified corners, so packing
    // afterwards would throw them away.
    keepSpecifiedNormals();
    computeUnspecifiedCorners();
    mFlags |= MESH_NORMAL_NORMALS_BUILT | MESH_NORMAL_NORMALS_COMPUTED;
}
