/*
 * Declares what a texture map can ask about the point being shaded and where the results go. The
 * pure virtual methods are what a concrete context must supply; the others fall back to neutral
 * answers such as zero, null or the origin, so a simple context can leave them out. Results gather
 * in out, which ResetOutput returns to its defaults between samples.
 */
#pragma once

#include "host/geom/Box3.h"
#include "host/geom/Color.h"
#include "host/geom/Interval.h"
#include "host/geom/Point2.h"
#include "host/viewport/Graphics.h"

class LightDesc;
class RenderGlobalContext;
class INode;
class Object;
class Texmap;

enum RefFrame { REF_CAMERA = 0, REF_WORLD = 1, REF_OBJECT = 2 };

// Shading modes.
inline constexpr int SCMODE_NORMAL = 0;
inline constexpr int SCMODE_SHADOW = 1;

// What a shading call produces.
class HOST_API ShadeOutput {
public:
    Color c, t;
    float ior = 1.0f;
    int gbufId = 0;
    // Assigns a fresh object, so a field added later is reset too; ior goes back to 1 and gbufId
    // to 0.
    void Reset() { *this = ShadeOutput(); }
};

// One shading sample as a texture map sees it: where it lies in every space, its normal and
// view, and its UVW coordinates. Renderers and plug-ins derive their own.
class HOST_API ShadeContext {
public:
    int mode = SCMODE_NORMAL;
    BOOL doMaps = TRUE;
    BOOL filterMaps = TRUE;
    BOOL shadow = FALSE;
    BOOL backFace = FALSE;
    int mtlNum = 0;
    Color ambientLight;
    int nLights = 0;
    int rayLevel = 0;
    int xshadeID = 0;
    BOOL atmosSkipLight = FALSE;
    // Not owned: the destructor leaves it alone.
    RenderGlobalContext* globContext = nullptr;
    ShadeOutput out;

    virtual ~ShadeContext();
    void ResetOutput() { out.Reset(); }

    virtual BOOL Good() { return TRUE; }
    virtual BOOL InMtlEditor() = 0;
    virtual int Antialias() { return 0; }
    virtual int ProjType() { return 0; }
    virtual LightDesc* Light(int) = 0;
    virtual TimeValue CurTime() = 0;
    virtual int NodeID() { return -1; }
    virtual INode* Node() { return nullptr; }
    virtual Object* GetEvalObject() { return nullptr; }
    virtual Point3 BarycentricCoords() { return Point3::Origin; }
    virtual int FaceNumber() = 0;
    virtual Point3 Normal() = 0;
    // Ignored by default. A context that lets maps change the normal overrides this.
    virtual void SetNormal(Point3) {}
    // The same as Normal unless overridden, so a context that stores a changed normal must
    // override this too if it is to report the one from before. OrigView relates to V in the same
    // way.
    virtual Point3 OrigNormal() { return Normal(); }
    virtual Point3 GNormal() = 0;
    virtual float Curve() { return 0.0f; }
    virtual Point3 V() = 0;
    virtual void SetView(Point3 v) = 0;
    virtual Point3 OrigView() { return V(); }
    virtual Point3 ReflectVector() = 0;
    virtual Point3 RefractVector(float ior) = 0;
    // Dropped by default, and GetIOR keeps answering 1; neither touches out.ior.
    virtual void SetIOR(float) {}
    virtual float GetIOR() { return 1.0f; }
    virtual Point3 CamPos() = 0;
    virtual Point3 P() = 0;
    virtual Point3 DP() = 0;
    // Shares its name with DP() above: a derived class that overrides just one of the two hides
    // the other from calls made through the derived type.
    virtual void DP(Point3& dpdx, Point3& dpdy) { dpdx = dpdy = Point3::Origin; }
    virtual Point3 PObj() = 0;
    virtual Point3 DPObj() = 0;
    virtual Box3 ObjectBox() = 0;
    virtual Point3 PObjRelBox() = 0;
    virtual Point3 DPObjRelBox() = 0;
    virtual void ScreenUV(Point2& uv, Point2& duv) = 0;
    virtual IPoint2 ScreenCoord() = 0;
    virtual Point2 SurfacePtScreen() { return Point2(); }
    virtual Point3 UVW(int channel = 0) = 0;
    virtual Point3 DUVW(int channel = 0) = 0;
    virtual void DPdUVW(Point3 dP[3], int channel = 0) = 0;
    // Returns 0 and leaves the vectors unwritten, so test the result before reading them.
    virtual int BumpBasisVectors(Point3[2], int, int = 0) { return 0; }
    // By default every map and direction gives black with zero alpha.
    virtual AColor EvalEnvironMap(Texmap*, Point3) { return AColor(0.0f, 0.0f, 0.0f, 0.0f); }
    virtual void GetBGColor(Color& bgcol, Color& transp, BOOL fogBG = TRUE) = 0;
    virtual float CamNearRange() { return 0.0f; }
    virtual float CamFarRange() { return 0.0f; }
    virtual Point3 PointTo(const Point3& p, RefFrame ito) = 0;
    virtual Point3 PointFrom(const Point3& p, RefFrame ifrom) = 0;
    virtual Point3 VectorTo(const Point3& p, RefFrame ito) = 0;
    virtual Point3 VectorFrom(const Point3& p, RefFrame ifrom) = 0;
    // Forwards to VectorTo, so a scale in that transform stays in the result unless a context
    // overrides this. VectorFromNoScale does the same with VectorFrom.
    virtual Point3 VectorToNoScale(const Point3& p, RefFrame ito) { return VectorTo(p, ito); }
    virtual Point3 VectorFromNoScale(const Point3& p, RefFrame ifrom) {
        return VectorFrom(p, ifrom);
    }
    // Stored in out, so ResetOutput sets it back to 0.
    virtual void SetGBufferID(int id) { out.gbufId = id; }
    virtual Color DiffuseIllum() { return Color(); }
};
