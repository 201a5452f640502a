#pragma once

#include "host/mesh/Mesh.h"
#include "host/scene/Animatable.h"

// The graphics driver's side of object display. This host draws through the graphics window
// only, so render items are never asked for; the interfaces exist for plug-ins to answer.
namespace MaxSDK::Graphics {

inline constexpr Interface_ID IOBJECT_DISPLAY2_INTERFACE_ID{0x471404B6, 0x71EE66A1};
inline constexpr Interface_ID IMESH_DISPLAY2_INTERFACE_ID{0x177B2945, 0x776A1F62};

// Display requirement flags.
inline constexpr unsigned long ObjectDisplayRequireLegacyDisplayMode = 1;

class UpdateDisplayContext {};
class UpdateNodeContext {};
class IRenderItemContainer {};

class HOST_API GenerateMeshRenderItemsContext {
public:
    void GenerateDefaultContext(const UpdateDisplayContext&) {}
};

class HOST_API IObjectDisplay2 : public BaseInterface {
public:
    ~IObjectDisplay2() override;
    Interface_ID GetID() override { return IOBJECT_DISPLAY2_INTERFACE_ID; }
    virtual unsigned long GetObjectDisplayRequirement() const { return 0; }
    virtual bool PrepareDisplay(const UpdateDisplayContext&) { return true; }
    virtual bool UpdatePerNodeItems(const UpdateDisplayContext&, UpdateNodeContext&,
                                    IRenderItemContainer&) {
        return true;
    }
};

// A mesh's display-data interface; this host's meshes have none.
class HOST_API IMeshDisplay2 : public BaseInterface {
public:
    ~IMeshDisplay2() override;
    virtual bool PrepareDisplay(const GenerateMeshRenderItemsContext&) = 0;
};

HOST_API IMeshDisplay2* GetMeshDisplayInterface(Mesh& mesh);

}  // namespace MaxSDK::Graphics
