/*
 * Runs the dirty stages of a trace build in order, from sampling the image to the output mesh,
 * which it scales and gives its selection. build() makes a BuildPass for one run; the stages hand
 * their results on through the cache, most as a mesh copy of their own, so a later build can
 * restart in the middle. stage() skips clean stages and clears a bit only on success. The first
 * false ends the chain, and cancel() puts the fallback rectangle in the output. Corner placement
 * and selection have no dirty bit and follow the chain on every build that gets that far.
 */
#include "plugins/trace/build/TracePipeline.h"

#include "host/mesh/MeshEditing.h"
#include "host/runtime/CRand.h"
#include "plugins/trace/build/TraceBorder.h"
#include "plugins/trace/build/TraceExtend.h"
#include "plugins/trace/build/TraceFracture.h"
#include "plugins/trace/build/TraceOptimize.h"
#include "plugins/trace/build/TraceSample.h"
#include "plugins/trace/build/TraceShell.h"

namespace trace {

namespace {

// The switches as the stages use them: removed or disabled regions switch off what would
// work on them.
struct WorkingSwitches {
    bool fracture, shellInterior, removeInterior, optimizeInterior, removeExterior,
        optimizeExterior;
    int extendMode;
    bool enabled;
};

WorkingSwitches workingSwitches(const TraceSettings& s) {
    // Filled by position, so the order must follow the fields of WorkingSwitches; swapped bools
    // would still compile.
    WorkingSwitches w{s.fractureInterior, s.shellInterior,    s.removeInterior, s.optimizeInterior,
                      s.removeExterior,   s.optimizeExterior, s.extendMode,     s.enabled};
    if (w.removeInterior)
        w.fracture = w.shellInterior = w.optimizeInterior = false;
    if (w.removeExterior)
        w.optimizeExterior = false, w.extendMode = 0;
    if (!w.enabled)
        w.fracture = w.shellInterior = w.removeInterior = w.optimizeInterior = w.optimizeExterior =
            false;
    return w;
}

// Material ids each selection bit answers to.
struct SelectionTarget {
    int bit;
    // -1 fills the second slot where a bit answers to one material only.
    int ids[2];
};
constexpr SelectionTarget kSelectionTargets[] = {
    {kSelInteriorFront, {kOutInteriorFront, -1}},
    {kSelInteriorSide, {kOutInteriorSide, -1}},
    {kSelInteriorBack, {kOutInteriorBack, -1}},
    {kSelExteriorFront, {kOutExteriorFront, kOutExtensionFront}},
    {kSelExteriorSide, {kOutExteriorSide, kOutExtensionSide}},
    {kSelExteriorBack, {kOutExteriorBack, kOutExtensionBack}},
};

std::unique_ptr<Mesh> copyOf(const std::unique_ptr<Mesh>& m) {
    // The copy keeps the earlier stage's mesh unchanged for a later restart. A missing mesh
    // becomes an empty one, so callers can dereference the result.
    return m ? std::make_unique<Mesh>(*m) : std::make_unique<Mesh>();
}

class BuildPass {
public:
    BuildPass(TracePipeline& p, Mesh& out, const TraceSettings& s, TraceSourceProvider& source,
              TraceProgress& progress)
        : p_(p),
          c_(p.cache),
          out_(out),
          s_(s),
          source_(source),
          progress_(progress),
          w_(workingSwitches(s)),
          sides_(extensionAmounts(s)),
          derived_(deriveSwitches(s)) {}

    BuildResult run() {
        crt::srand(static_cast<unsigned>(s_.seed));
        // The && chain runs the steps strictly in turn and drops the rest at the first false. When
        // the output stage is clean, place() works on the mesh already in out_, which must then
        // still be that of the last build.
        if (!(stage(kTraceStageSample, [&] { return sample(); }) &&
              stage(kTraceStageClassify, [&] { return classify(); }) &&
              stage(kTraceStageRelax, [&] { return relax(); }) &&
              stage(kTraceStageFracture, [&] { return fracture(); }) &&
              stage(kTraceStageOptimize, [&] { return optimize(); }) &&
              stage(kTraceStageExtend, [&] { return extend(); }) &&
              stage(kTraceStageShell, [&] { return shell(); }) &&
              stage(kTraceStageOffset, [&] { return offset(); }) &&
              stage(kTraceStageOutput, [&] { return output(); }) && place()))
            return cancel();
        applyOutputSelection(out_, derived_.selectionBits);
        p_.lastSelectBits = derived_.selectionBits;
        p_.dirty = 0;
        p_.lastExtendSides = derived_.extendSides;
        return BuildResult::kBuilt;
    }

private:
    bool hasSource() const { return w_.enabled && !c_.noSource; }

    template <class Fn>
    bool stage(uint32_t bit, Fn fn) {
        if (!(p_.dirty & bit))
            return true;
        if (!fn())
            return false;
        // Clearing waits for success, so a stopped stage and the dirty ones after it run in the
        // next build.
        p_.dirty &= ~bit;
        return true;
    }

    // The stage that was stopped keeps its bit. The output now holds the fallback rectangle,
    // so the output copy runs again even when the stop came after it (in the corner
    // placement): placing the corners of the last build into the rectangle would write past
    // its four vertices.
    BuildResult cancel() {
        TracePipeline::buildFallbackRectangle(out_, s_.width, s_.length);
        p_.dirty |= fromStage(kTraceStageOutput);
        return BuildResult::kCancelled;
    }

    bool sample() {
        c_.resetSource();
        c_.clearStageMeshes();
        if (!w_.enabled) {
            buildOnePixelGrid(c_);
            return true;
        }
        std::unique_ptr<BitmapInfo> desc;
        Bitmap* bm = source_.acquire(s_, desc);
        // No bitmap counts as a failed read, which ends in the one-pixel grid below and not in a
        // cancelled build.
        SampleResult r = bm ? sampleSourceToGrid(c_, *bm, progress_) : SampleResult::kFailed;
        source_.release(bm);
        if (r == SampleResult::kCancelled)
            return false;
        if (r == SampleResult::kSampled) {
            c_.source = std::move(desc);
            // The grid's edge adjacency is kept with the image, so classify() can trace new
            // outlines without rebuilding it when only the later stages run again.
            c_.gridEdges = std::make_unique<AdjEdgeList>(c_.grid);
            return true;
        }
        c_.resetSource();
        buildOnePixelGrid(c_);
        return true;
    }

    bool classify() {
        if (!classifyPixels(c_, s_, progress_))
            return false;
        c_.relaxLoops.clear();
        if (s_.relax && hasSource())
            traceBorderLoops(c_.grid, c_.relaxLoops, c_.gridEdges.get());
        return true;
    }

    bool relax() {
        c_.relaxed = std::make_unique<Mesh>(c_.grid);
        if (!hasSource())
            return true;
        if (s_.relax &&
            !relaxBorderLoops(*c_.relaxed, c_.relaxLoops, c_.pinned, s_.relaxIterations, progress_))
            return false;
        // Comes after relaxing: the loops were traced on the undetached grid, where both regions
        // share the outline vertices, so one move serves both sides.
        detachFaceSet(*c_.relaxed, c_.interiorFaces);
        return true;
    }

    bool fracture() {
        c_.fractured = copyOf(c_.relaxed);
        if (!hasSource() || !w_.fracture)
            return true;
        // Seeding again makes the pieces independent of any draws made since run() seeded the
        // generator.
        crt::srand(static_cast<unsigned>(s_.seed));
        return fractureInterior(*c_.fractured, c_.interiorFaces, c_.rows, c_.width, c_.height,
                                {s_.fractureCount, s_.fractureCountVar}, progress_);
    }

    bool optimize() {
        c_.optimized = copyOf(c_.fractured);
        if (!hasSource())
            return true;
        // Filled by position again, but here removeExterior comes second, unlike in
        // WorkingSwitches.
        OptimizeSettings o{w_.removeInterior,         w_.removeExterior, w_.optimizeInterior,
                           w_.optimizeExterior,       s_.optimizeBias,   s_.optimizeAutoEdge,
                           s_.optimizeRemoveCollinear};
        // The face sets date from classify(), so this relies on the detaching in relax() and
        // fracture() keeping face numbers as they were.
        return removeAndOptimize(*c_.optimized, c_.interiorFaces, c_.exteriorFaces, o, progress_);
    }

    bool extend() {
        c_.extended = copyOf(c_.optimized);
        // The corners stay in the cache because place() needs them after scaling, also in builds
        // where this stage is clean.
        buildExtensionFrame(*c_.extended, sides_, w_.extendMode, c_.corners, c_.extensionVerts);
        return true;
    }

    bool shell() {
        c_.shelled = copyOf(c_.extended);
        if (!shellRegions(*c_.shelled, c_, s_, sides_, w_.shellInterior, progress_))
            return false;
        p_.lastShellBits = derived_.shellBits;
        return true;
    }

    bool offset() {
        if (!c_.shelled)
            c_.shelled = copyOf(c_.extended);
        applyShellOffsets(*c_.shelled, c_, s_, derived_.offsetShellBits);
        p_.lastShellBits = derived_.shellBits;
        return true;
    }

    bool output() {
        // Scaling works on a copy; the cached mesh keeps its unit scale, so a new width does not
        // multiply the old one. With width 200, x from -0.5 to 0.5 becomes -100 to 100.
        out_ = c_.shelled ? *c_.shelled : Mesh();
        for (int v = 0; v < out_.getNumVerts(); ++v) {
            out_.verts[v].x *= s_.width;
            out_.verts[v].y *= s_.length;
        }
        return true;
    }

    bool place() {
        if (!s_.extend)
            return true;
        return placeExtensionCorners(out_, sides_, s_.width, s_.length, c_.corners,
                                     c_.extensionWallLinks, progress_);
    }

    TracePipeline& p_;
    TraceStageCache& c_;
    Mesh& out_;
    const TraceSettings& s_;
    TraceSourceProvider& source_;
    TraceProgress& progress_;
    WorkingSwitches w_;
    ExtensionAmounts sides_;
    TraceSwitches derived_;
};

}  // namespace

BuildResult TracePipeline::build(Mesh& out, const TraceSettings& s, TraceSourceProvider& source,
                                 TraceProgress& progress) {
    // poll() remembers that it was cancelled, so a progress object reused after Esc would stop the
    // new build at once.
    progress.reset();
    return BuildPass(*this, out, s, source, progress).run();
}

void TracePipeline::buildFallbackRectangle(Mesh& out, float width, float length) {
    out = Mesh();
    out.setNumVerts(4);
    out.setNumFaces(2);
    float x = width / 2.0f, y = length / 2.0f;
    out.verts[0] = Point3(x, -y, 0.0f);
    out.verts[1] = Point3(-x, -y, 0.0f);
    out.verts[2] = Point3(-x, y, 0.0f);
    out.verts[3] = Point3(x, y, 0.0f);
    // Both triangles run counterclockwise seen from +z and have the diagonal between vertices 0
    // and 2 as their third edge, which the flags below leave hidden.
    out.faces[0].setVerts(2, 1, 0);
    out.faces[1].setVerts(0, 3, 2);
    for (Face& f : out.faces)
        f.flags = EDGE_A | EDGE_B;
    CreateDefaultMapFaces(out, 1);
}

void applyOutputSelection(Mesh& mesh, int selectionBits) {
    mesh.vertSel.ClearAll();
    mesh.edgeSel.ClearAll();
    mesh.faceSel.SetSize(mesh.getNumFaces());
    if (!selectionBits) {
        mesh.selLevel = MESH_OBJECT;
        mesh.dispFlags = 0;
        return;
    }
    bool selects[16] = {};
    for (const SelectionTarget& t : kSelectionTargets)
        if (selectionBits & t.bit)
            for (int id : t.ids)
                if (id >= 0)
                    selects[id] = true;
    for (int f = 0; f < mesh.getNumFaces(); ++f) {
        int id = mesh.faces[f].getMatID();
        // The bound keeps a material id past the table from reading outside it; such faces stay
        // unselected.
        mesh.faceSel.Set(f, id < 16 && selects[id]);
    }
    mesh.selLevel = MESH_FACE;
    mesh.dispFlags = DISP_SELFACES;
}

}  // namespace trace
