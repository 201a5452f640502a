/*
 * Keeps one list of class descriptors, the host's own first, and searches it by ids or by name.
 * The template supplies descriptors for the host classes, each with a specialised make. Searches
 * return the first match, so a host class wins over a module class with the same ids.
 */
#include "host/scene/ClassDirectory.h"

#include <algorithm>
#include <cwchar>

#include "host/params/IParamBlock2.h"
#include "host/scene/Control.h"
#include "host/scene/Mtl.h"
#include "host/scene/Node.h"
#include "host/scene/Texmap.h"

namespace {

// The host's own classes, so that a saved scene can make them again.
template <class T>
class HostClassDesc : public ClassDesc {
public:
    // Only the name's pointer is stored, so the text must outlive the descriptor, as the literals
    // below do.
    HostClassDesc(const MCHAR* name, SClass_ID super, Class_ID id)
        : name_(name), super_(super), id_(id) {}
    int IsPublic() override { return 0; }
    // The loading flag is ignored: an instance is made the same way for a new object and for a
    // scene being read.
    void* Create(BOOL) override { return make(); }
    const MCHAR* ClassName() override { return name_; }
    SClass_ID SuperClassID() override { return super_; }
    Class_ID ClassID() override { return id_; }
    const MCHAR* Category() override { return L""; }
    const MCHAR* InternalName() override { return name_; }

private:
    // Has no general body. A further host class needs its own specialisation, a descriptor object
    // below and an entry in the directory's constructor.
    T* make();
    const MCHAR* name_;
    SClass_ID super_;
    Class_ID id_;
};

template <>
IParamBlock2* HostClassDesc<IParamBlock2>::make() {
    return new IParamBlock2(nullptr, nullptr);
}
template <>
TriObject* HostClassDesc<TriObject>::make() {
    return CreateNewTriObject();
}
template <>
INode* HostClassDesc<INode>::make() {
    return new INode();
}
template <>
Mtl* HostClassDesc<Mtl>::make() {
    return new Mtl();
}
template <>
PositionControl* HostClassDesc<PositionControl>::make() {
    return new PositionControl();
}
template <>
BitmapTex* HostClassDesc<BitmapTex>::make() {
    return new BitmapTex();
}

HostClassDesc<IParamBlock2> g_blockClass(L"ParamBlock2", PARAMETER_BLOCK2_CLASS_ID,
                                         PARAMBLOCK2_CLASS_ID);
HostClassDesc<TriObject> g_triClass(L"Editable Mesh", GEOMOBJECT_CLASS_ID, TRIOBJ_CLASS_ID);
HostClassDesc<INode> g_nodeClass(L"Node", BASENODE_CLASS_ID, Class_ID(BASENODE_CLASS_ID, 0));
HostClassDesc<BitmapTex> g_bitmapClass(L"Bitmap", TEXMAP_CLASS_ID, BMTEX_CLASS_ID);
HostClassDesc<Mtl> g_mtlClass(L"Standard", MATERIAL_CLASS_ID, DMTL_CLASS_ID);
HostClassDesc<PositionControl> g_positionClass(L"Position XYZ", CTRL_POSITION_CLASS_ID,
                                               LININTERP_POSITION_CLASS_ID);

}  // namespace

// Takes only the addresses of the objects above, which last as long as the program.
ClassDirectory::ClassDirectory()
    : classes_{&g_blockClass,  &g_triClass, &g_nodeClass,
               &g_bitmapClass, &g_mtlClass, &g_positionClass} {}

ClassDirectory& ClassDirectory::Get() {
    static ClassDirectory dir;
    return dir;
}

void ClassDirectory::Add(ClassDesc* cd) {
    // Null and repeated descriptors are ignored, so a single Remove undoes any number of Adds.
    if (cd && std::find(classes_.begin(), classes_.end(), cd) == classes_.end())
        classes_.push_back(cd);
}

void ClassDirectory::Remove(ClassDesc* cd) {
    // Keeps the order of the others, does nothing for an unknown descriptor and does not delete
    // the one removed.
    classes_.erase(std::remove(classes_.begin(), classes_.end(), cd), classes_.end());
}

ClassDesc* ClassDirectory::Find(SClass_ID super, Class_ID id) const {
    // Both ids must match; the class id alone does not decide.
    for (ClassDesc* cd : classes_)
        if (cd->SuperClassID() == super && cd->ClassID() == id)
            return cd;
    return nullptr;
}

ClassDesc* ClassDirectory::FindByName(const MCHAR* name) const {
    if (!name)
        return nullptr;
    // The whole list is tried by internal name before any class name counts, so a later class with
    // the right internal name beats an earlier one that matches only by class name. Either name
    // may be null.
    for (ClassDesc* cd : classes_)
        if (const MCHAR* n = cd->InternalName(); n && std::wcscmp(n, name) == 0)
            return cd;
    for (ClassDesc* cd : classes_)
        if (const MCHAR* n = cd->ClassName(); n && std::wcscmp(n, name) == 0)
            return cd;
    return nullptr;
}
