#pragma once

#include "host/geom/Color.h"
#include "host/scene/Reference.h"

// A material a node renders with: a name and its diffuse colour. Nodes reference it, so nodes
// that share one keep sharing it through cloning, saving and loading.
class HOST_API Mtl : public ReferenceTarget {
public:
    Mtl() = default;
    explicit Mtl(const MCHAR* name, Color diffuse = kDefaultDiffuse);

    const MSTR& GetName() const { return name_; }
    void SetName(const MCHAR* name);
    Color GetDiffuse() const { return diffuse_; }

    SClass_ID SuperClassID() override { return MATERIAL_CLASS_ID; }
    Class_ID ClassID() override { return DMTL_CLASS_ID; }
    void GetClassName(MSTR& s) override { s = L"Standard"; }
    ReferenceTarget* Clone(RemapDir& remap) override;
    IOResult Save(ISave* isave) override;
    IOResult Load(ILoad* iload) override;

    static constexpr Color kDefaultDiffuse{0.5f, 0.5f, 0.5f};

private:
    MSTR name_;
    Color diffuse_ = kDefaultDiffuse;
};
