#pragma once

#include "host/HostApi.h"
#include "host/geom/Point3.h"
#include "host/win32/WinTypes.h"

// One shading sample as a texture map sees it: where it is and which map coordinates it has.
// The defaults describe a sample at the origin.
class HOST_API ShadeContext {
public:
    virtual ~ShadeContext();
    virtual Point3 P() { return Point3::Origin; }
    virtual Point3 PObj() { return P(); }
    virtual Point3 UVW(int = 0) { return Point3::Origin; }
    virtual int CurTime() { return 0; }
    // Filtering half-widths of the sample in map space.
    virtual Point3 DUVW(int = 0) { return Point3::Origin; }
};
