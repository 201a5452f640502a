#pragma once

#include "host/HostApi.h"
#include "host/scene/Ids.h"
#include "host/scene/Strings.h"

class IParamBlock2;
class IObjParam;
class BaseInterface;

// Bits of the animatable flag word.
inline constexpr DWORD A_OBJ_CREATING = 0x20;
inline constexpr DWORD A_OBJ_BEING_EDITED = 0x40;
inline constexpr DWORD A_MOD_BEING_EDITED = 0x40;
inline constexpr DWORD A_LOCK_TARGET = 0x1000;

// Flags of BeginEditParams and EndEditParams.
inline constexpr ULONG BEGIN_EDIT_CREATE = 1 << 0;
inline constexpr ULONG BEGIN_EDIT_MOTION = 1 << 1;
inline constexpr ULONG END_EDIT_REMOVEUI = 1 << 0;

// Base of everything in a scene that may animate or hold animated parts.
class HOST_API Animatable {
public:
    Animatable() = default;
    virtual ~Animatable();
    Animatable(const Animatable&) = delete;
    Animatable& operator=(const Animatable&) = delete;

    virtual void DeleteThis() { delete this; }
    virtual Class_ID ClassID() { return Class_ID(0, 0); }
    virtual SClass_ID SuperClassID() { return 0; }
    virtual void GetClassName(MSTR& s) { s = L""; }

    virtual int NumSubs() { return 0; }
    virtual Animatable* SubAnim(int) { return nullptr; }
    virtual MSTR SubAnimName(int) { return MSTR(); }

    virtual int NumParamBlocks() { return 0; }
    virtual IParamBlock2* GetParamBlock(int) { return nullptr; }
    virtual IParamBlock2* GetParamBlockByID(short) { return nullptr; }

    virtual BaseInterface* GetInterface(Interface_ID) { return nullptr; }
    virtual void* GetInterface(ULONG) { return nullptr; }

    virtual void BeginEditParams(IObjParam*, ULONG, Animatable*) {}
    virtual void EndEditParams(IObjParam*, ULONG, Animatable*) {}

    void SetAFlag(DWORD mask) { aflag_ |= mask; }
    void ClearAFlag(DWORD mask) { aflag_ &= ~mask; }
    bool TestAFlag(DWORD mask) const { return (aflag_ & mask) != 0; }
    DWORD GetAFlags() const { return aflag_; }

private:
    DWORD aflag_ = 0;
};

// Base of the host's interface records reached through GetInterface.
class HOST_API BaseInterface {
public:
    virtual ~BaseInterface();
    virtual Interface_ID GetID() { return Interface_ID(); }
};

// The host allocates its plug-in objects through these operators.
struct MaxHeapOperators {};
