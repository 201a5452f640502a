/*
 * Builds the traced mesh of the object for one time. BuildMesh brings the stage marks up to date,
 * decides whether there is anything to do, takes a snapshot of the block as settings and hands it
 * to the pipeline with a picture source and an Esc poll. The pipeline gets its bitmap from the
 * source and gives it back there: a rendered texture map is deleted at that point, while a loaded
 * file stays with the object until another one replaces it.
 */
#include <ctime>

#include "host/bitmap/Bitmap.h"
#include "host/scene/Interface.h"
#include "host/scene/Texmap.h"
#include "host/win32/Win32.h"
#include "plugins/trace/KXTraceObj.h"

namespace {

// Esc polling of a build, read from the keyboard, with the wait cursor of a long build.
class KeyboardProgress : public trace::WaitCursorProgress {
protected:
    // Any nonzero result counts: the key is down now, or it was pressed since the last call. A
    // short tap between two polls is thus still noticed.
    bool escapePressed() override { return GetAsyncKeyState(VK_ESCAPE) != 0; }
};

// The source of a build: the bitmap file, read afresh at every sample, or the texture map
// rendered into a bitmap of its own.
class ObjectSource : public trace::TraceSourceProvider {
public:
    ObjectSource(kxTrace_obj& obj, TimeValue t) : obj_(obj), t_(t) {}

    Bitmap* acquire(const trace::TraceSettings& s, std::unique_ptr<BitmapInfo>& desc) override {
        IParamBlock2* pb = obj_.block();
        // Mode 1 takes the texture map; every other value takes the bitmap file. A null return
        // means there is no picture, and desc is then left untouched.
        if (s.mode == 1)
            return renderTexmap(pb->GetTexmap(kTextureMap, t_), s, desc);
        PBBitmap* bitmap = pb->GetBitmap(kBitmap, t_);
        if (!bitmap || bitmap->name.empty())
            return nullptr;
        BitmapInfo info(bitmap->name);
        Bitmap* bm = TheManager->Load(&info);
        if (!bm)
            return nullptr;
        // The object is registered for changes of the file; such a notice arrives in
        // kxTrace_obj::Changed, which forces a rebuild.
        if (s.bitmapAutoReload)
            bm->SetNotify(&obj_);
        // Ownership passes to the object here, which deletes the bitmap it held before. Without
        // this step, release would take the file's bitmap for a rendered one and delete it.
        obj_.keepSourceBitmap(bm);
        desc = std::make_unique<BitmapInfo>(info);
        return bm;
    }

    // Rendered bitmaps go at once; the file's bitmap stays with the object.
    void release(Bitmap* bm) override {
        if (bm && bm != obj_.sourceBitmap())
            bm->DeleteThis();
    }

private:
    Bitmap* renderTexmap(Texmap* map, const trace::TraceSettings& s,
                         std::unique_ptr<BitmapInfo>& desc) {
        if (!map)
            return nullptr;
        BitmapInfo info;
        info.SetWidth(s.texmapWidth);
        info.SetHeight(s.texmapHeight);
        info.SetType(BMM_TRUE_32);
        Bitmap* bm = TheManager->Create(&info);
        if (!bm)
            return nullptr;
        // The scale passed is twice the size parameter, so a texmapSize of 150 goes in as 300.
        RenderTexmap(map, bm, 2.0f * s.texmapSize, false, false, 0.0f, t_, false);
        desc = std::make_unique<BitmapInfo>(info);
        return bm;
    }

    kxTrace_obj& obj_;
    TimeValue t_;
};

}  // namespace

// Reads all values at the same time t, so the stages of one build work from one consistent set. A
// new setting must be added here to reach the pipeline.
trace::TraceSettings kxTrace_obj::readSettings(TimeValue t) {
    IParamBlock2* pb = pblock2;
    auto f = [&](ParamID id) { return pb->GetFloat(id, t); };
    auto i = [&](ParamID id) { return pb->GetInt(id, t); };
    auto b = [&](ParamID id) { return pb->GetInt(id, t) != 0; };
    trace::TraceSettings s;
    s.width = f(kWidth), s.length = f(kLength);
    s.enabled = b(kEnabled), s.autoUpdate = b(kAutoUpdate), s.mode = i(kMode);
    s.bitmapAutoReload = b(kBitmapAutoReload);
    s.texmapWidth = i(kTexmapWidth), s.texmapHeight = i(kTexmapHeight);
    s.texmapSize = f(kTexmapSize);
    s.color = pb->GetPoint3(kColor, t);
    s.useColorThresholdH = b(kUseColorThresholdH), s.useColorThresholdS = b(kUseColorThresholdS);
    s.colorThresholdH = f(kColorThresholdH), s.colorThresholdS = f(kColorThresholdS);
    s.colorThresholdV = f(kColorThresholdV);
    s.relax = b(kRelax), s.relaxIterations = i(kRelaxIterations);
    s.removeInterior = b(kRemoveInterior), s.fractureInterior = b(kFractureInterior);
    s.optimizeInterior = b(kOptimizeInterior);
    s.fractureCount = i(kFractureCount), s.fractureCountVar = i(kFractureCountVar);
    s.removeExterior = b(kRemoveExterior), s.optimizeExterior = b(kOptimizeExterior);
    s.seed = i(kSeed), s.optimizeBias = f(kOptimizeBias);
    s.optimizeAutoEdge = b(kOptimizeAutoEdge);
    s.optimizeRemoveCollinear = b(kOptimizeRemoveCollinear);
    s.extend = b(kExtend), s.extendMode = i(kExtendMode);
    s.extendTop = f(kExtendTop), s.extendRight = f(kExtendRight);
    s.extendBottom = f(kExtendBottom), s.extendLeft = f(kExtendLeft);
    s.shellInterior = b(kShellInterior), s.shellExterior = b(kShellExterior);
    s.shellInteriorAmount = f(kShellInteriorAmount), s.shellInteriorVar = f(kShellInteriorVar);
    s.shellExteriorAmount = f(kShellExteriorAmount), s.shellExteriorVar = f(kShellExteriorVar);
    s.shellLock = b(kShellLock), s.shellMapSize = f(kShellMapSize);
    s.offsetExterior = f(kOffsetExterior), s.offsetExteriorVar = f(kOffsetExteriorVar);
    s.offsetInterior = f(kOffsetInterior), s.offsetInteriorVar = f(kOffsetInteriorVar);
    s.selectExteriorFront = b(kSelectExteriorFront), s.selectExteriorSide = b(kSelectExteriorSide);
    s.selectExteriorBack = b(kSelectExteriorBack);
    s.selectInteriorFront = b(kSelectInteriorFront), s.selectInteriorSide = b(kSelectInteriorSide);
    s.selectInteriorBack = b(kSelectInteriorBack);
    return s;
}

void kxTrace_obj::BuildMesh(TimeValue t) {
    // Animated parameters mark their stages at every validity query; a host that builds
    // without asking first gets the same marks.
    ObjectValidity(t);
    // The mesh is declared valid for this instant alone, even when the build is skipped below, so
    // another time comes back here and the marks are checked again.
    ivalid = Interval(t, t);
    // The result is dropped on purpose: the call uses up an Esc pressed before the build, which
    // the first poll would otherwise take as a cancel.
    GetAsyncKeyState(VK_ESCAPE);
    Interval valid = FOREVER;
    int autoUpdate = 1;
    pblock2->GetValue(kAutoUpdate, t, autoUpdate, valid);
    // With no stage marked, the present mesh stands. With marks but auto update off, the build
    // waits until forceBuild_ is set, and the marks are kept for then.
    if (pipeline_.dirty == 0 || (!autoUpdate && !forceBuild_))
        return;
    trace::TraceSettings s = readSettings(t);
    switches_ = trace::deriveSwitches(s);
    ObjectSource source(*this, t);
    KeyboardProgress progress;
    pipeline_.build(mesh, s, source, progress);
}

// Takes ownership of bm. Passing the bitmap already held changes nothing, and null just deletes
// the held one, as the destructor does.
void kxTrace_obj::keepSourceBitmap(Bitmap* bm) {
    if (sourceBitmap_ && sourceBitmap_ != bm)
        sourceBitmap_->DeleteThis();
    sourceBitmap_ = bm;
}

int kxTrace_obj::Changed(ULONG) {
    forceRebuild();
    return 1;
}
