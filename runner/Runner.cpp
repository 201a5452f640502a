/*
 * Carries out the command-line steps one at a time on the host application's scene. Load, Box and
 * Create add nodes, Modify puts a modifier on the newest node, and the object or modifier made
 * last stays open for Set, Press, Gizmo and List. Steps find their target through newest_,
 * newestMesh_, open_ and openNode_, so their order matters, and one that lacks its target throws
 * StepError. Evaluate computes the scene and turns plug-in failures into errors; Press, Out and
 * Viewport call it first. Out writes the resulting geometry, while Viewport writes what the
 * plug-ins draw.
 */
#include "runner/Runner.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <string_view>

#include "host/runtime/Modules.h"
#include "host/scene/ClassDirectory.h"
#include "host/scene/Hold.h"
#include "host/scene/Modifier.h"
#include "host/shape/SplineShape.h"
#include "host/ui/CommandModes.h"
#include "host/ui/ParamMap2.h"
#include "host/ui/UserInput.h"
#include "host/win32/Win32.h"
#include "runner/Cancel.h"
#include "runner/Numbers.h"
#include "runner/ObjFile.h"
#include "runner/ParamValues.h"
#include "runner/Shapes.h"
#include "runner/StepError.h"
#include "runner/Terminal.h"

namespace runner {
namespace {

constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

std::string lower(std::string s) {
    // tolower is undefined for negative values, hence the cast through unsigned char.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Finds a public class by name. super is used just to tell modifiers from all other classes: a
// request for a geometry object accepts any class that is not a modifier, and each mix-up gets its
// own message.
ClassDesc* findClass(const std::string& name, SClass_ID super) {
    ClassDesc* cd = ClassDirectory::Get().FindByName(WideText(name).c_str());
    if (!cd || !cd->IsPublic())
        throw StepError("unknown class '" + name + "' (--help lists the classes)");
    if (super == OSM_CLASS_ID ? cd->SuperClassID() != OSM_CLASS_ID
                              : cd->SuperClassID() == OSM_CLASS_ID)
        throw StepError("class '" + name + "' is " +
                        (super == OSM_CLASS_ID ? "not a modifier" : "a modifier: use --modify"));
    return cd;
}

// The evaluated object as a mesh, or null; owned is set when the caller must free it.
Mesh* meshOf(Object* obj, TimeValue t, std::unique_ptr<Object>& owned) {
    if (auto* tri = dynamic_cast<TriObject*>(obj))
        return &tri->mesh;
    if (obj && obj->CanConvertToType(TRIOBJ_CLASS_ID)) {
        Object* converted = obj->ConvertToType(t, TRIOBJ_CLASS_ID);
        // ConvertToType may return the object itself, which the caller does not own; a new object
        // goes into owned. The returned mesh lies inside that object, so owned must live as long
        // as the mesh is used.
        if (converted != obj)
            owned.reset(converted);
        if (auto* tri = dynamic_cast<TriObject*>(converted))
            return &tri->mesh;
    }
    return nullptr;
}

// Points a curved segment is cut into on output; straight segments keep only their knots.
constexpr int kCurveSteps = 8;

// The splines of a shape object as world-space polylines.
std::vector<ObjPolyline> polylinesOf(Object* obj, const Matrix3& tm) {
    std::vector<ObjPolyline> lines;
    auto* shape = dynamic_cast<SplineShape*>(obj);
    if (!shape)
        return lines;
    for (int i = 0; i < shape->shape.SplineCount(); ++i) {
        const Spline3D& spline = *shape->shape.GetSpline(i);
        ObjPolyline line;
        // A closed spline with two knots or fewer is written as an open one.
        line.closed = spline.Closed() && spline.KnotCount() > 2;
        int segments = line.closed ? spline.Segments() : std::max(0, spline.KnotCount() - 1);
        for (int s = 0; s < segments; ++s) {
            // The type of a segment is read from the knot it starts at.
            int steps = spline.GetKnot(s).Ltype() == LTYPE_LINE ? 1 : kCurveSteps;
            // The fraction stops short of 1, because that point is the next segment's start and
            // would appear twice. An open curve with two knots gives 8 points here and its last
            // knot below, 9 in all; a closed square of straight sides gives 4, and the writer adds
            // the way back.
            for (int k = 0; k < steps; ++k)
                line.points.push_back(spline.InterpBezier3D(s, float(k) / float(steps)) * tm);
        }
        // An open spline ends on its last knot; a closed one comes back to its first.
        if (!line.closed && spline.KnotCount() > 0)
            line.points.push_back(spline.GetKnot(spline.KnotCount() - 1).Knot() * tm);
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

Runner::Runner() : app_(HostApp::Get()) {}

// step is the option's name, used in the message.
INode* Runner::newest(const char* step) {
    if (!newest_)
        throw StepError(std::string(step) + " needs a node: --load, --box or --create first");
    return newest_;
}

Animatable& Runner::open() {
    if (!open_)
        throw StepError("nothing is open: --create or --modify first");
    return *open_;
}

// Sets newest_ and newestMesh_ together but leaves open_ alone, so the object opened before stays
// the target of --set.
INode* Runner::addMeshNode(const Mesh& mesh, const std::string& name) {
    TriObject* tri = CreateNewTriObject();
    tri->mesh = mesh;
    INode* node = app_.CreateObjectNode(tri);
    node->SetName(WideText(name).c_str());
    newest_ = newestMesh_ = node;
    return node;
}

void Runner::Load(const std::string& path) {
    // The node takes the file name without folder and extension: "parts/cube.obj" gives "cube".
    addMeshNode(ReadObj(path), std::filesystem::path(path).stem().string());
}

void Runner::Box(const std::string& size) {
    Point3 s;
    if (!ParsePoint(size, s))
        throw StepError("--box needs W,L,H, not '" + size + "'");
    // Zero is refused along with negative sizes; infinities and NaN were already turned away by
    // ParsePoint.
    if (s.x <= 0.0f || s.y <= 0.0f || s.z <= 0.0f)
        throw StepError("--box sizes must be positive: '" + size + "'");
    addMeshNode(MakeBox(s.x, s.y, s.z), "Box");
}

void Runner::SelectFaces() {
    // Uses newestMesh_ and not newest_, so a --create in between does not change which mesh is
    // selected.
    if (!newestMesh_)
        throw StepError("--select-faces needs a mesh node: --load or --box first");
    // The base object lies beneath any modifiers, so this works after --modify as well.
    auto* tri = dynamic_cast<TriObject*>(newestMesh_->GetBaseObject());
    if (!tri)
        throw StepError("the newest mesh node holds no editable mesh");
    tri->mesh.faceSel.SetAll();
    // The selection was changed directly in the mesh, so whatever depends on the object has to be
    // told.
    tri->NotifyDependents(FOREVER, PART_SELECT, REFMSG_CHANGE);
}

void Runner::Create(const std::string& className) {
    ClassDesc* cd = findClass(className, GEOMOBJECT_CLASS_ID);
    // One click at the centre of the viewport: the object's own creation callback places it.
    GraphicsWindow* gw = app_.GetActiveViewExp().getGW();
    IPoint2 centre(gw->getWinSizeX() / 2, gw->getWinSizeY() / 2);
    MouseEvent clicks[] = {{MOUSE_POINT, centre}, {MOUSE_POINT, centre}};
    INode* node = app_.CreateInteractively(cd, clicks);
    if (!node)
        throw StepError("creating " + className + " was cancelled");
    // newestMesh_ keeps its old value, as the new object need not be an editable mesh.
    newest_ = openNode_ = node;
    open_ = node->GetObjectRef();
    tolerateFailure_ = false;
}

void Runner::Modify(const std::string& className) {
    INode* node = newest("--modify");
    ClassDesc* cd = findClass(className, OSM_CLASS_ID);
    // The static cast holds because findClass has checked that the class is a modifier.
    auto* mod = static_cast<Modifier*>(cd->Create(FALSE));
    if (!mod)
        throw StepError("cannot create " + className);
    auto* derived = dynamic_cast<IDerivedObject*>(node->GetObjectRef());
    // The first modifier on a node needs a derived object between the node and its original
    // object. Later ones find it there and join the same stack.
    if (!derived) {
        derived = CreateDerivedObject(node->GetObjectRef());
        node->SetObjectRef(derived);
    }
    derived->AddModifier(mod);
    // Editing of the previous object ends before the new modifier's begins, so just one is open at
    // a time.
    app_.EndEditing();
    app_.BeginEditing(mod);
    openNode_ = node;
    open_ = mod;
    // Only the modifier's first evaluation may fail: it has none of the user's settings yet.
    tolerateFailure_ = true;
    Evaluate(false);
    // Needed because Evaluate returns early on a tolerated failure without clearing the flag; the
    // next failure must be reported.
    tolerateFailure_ = false;
}

// Searches the open object's blocks in order and returns the first match, so a name used in two
// blocks reaches the earlier one. Blocks without a descriptor are passed over.
Runner::Found Runner::findParam(const std::string& name) {
    Animatable& a = open();
    std::wstring wide = WideText(name);
    for (int i = 0; i < a.NumParamBlocks(); ++i)
        if (IParamBlock2* b = a.GetParamBlock(i); b && b->GetDesc())
            if (const ParamDef* def = b->GetDesc()->FindParam(wide.c_str()))
                return {b, def};
    throw StepError("unknown parameter '" + name + "' (--list shows them)");
}

void Runner::Set(const std::string& assignment) {
    // Split at the first "=", so the value may contain more of them: "label=a=b" sets label to
    // "a=b". An empty value is allowed, an empty name is not.
    size_t eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0)
        throw StepError("--set needs NAME=VALUE, not '" + assignment + "'");
    // Looked up before the hold begins, so an unknown name has no hold to cancel.
    Found f = findParam(assignment.substr(0, eq));
    theHold.Begin();
    try {
        SetParamFromText(*f.block, *f.def, assignment.substr(eq + 1), app_.GetTime());
    } catch (...) {
        // A table may already be resized and partly filled when an item fails, so the hold is
        // cancelled; the rethrow keeps the original message.
        theHold.Cancel();
        throw;
    }
    theHold.Accept(L"Set Parameter");
}

void Runner::Press(const std::string& control) {
    Evaluate(false);
    // Called for its check alone: it throws if nothing is open.
    open();
    HWND target = nullptr;
    int id = 0;
    // A whole number is taken as a control id and looked for in the open rollout pages, where the
    // first hit wins. Anything else is a parameter name, which leads to the first control listed
    // for it in its map's window.
    if (ParseInt(control, id)) {
        for (const RollupPage& p : app_.RollupPages())
            if (!target)
                target = GetDlgItem(p.window, id);
    } else {
        Found f = findParam(control);
        IParamMap2* map = f.block->GetMap(f.def->ui.map);
        // Without a map or a listed control, target stays null and the error below reports it.
        if (map && !f.def->ui.controls.empty())
            target = GetDlgItem(map->GetHWnd(), f.def->ui.controls[0]);
    }
    if (!target)
        throw StepError("no rollout control '" + control + "' is open");
    if (!ui::Click(target))
        throw StepError("control '" + control + "' is disabled or hidden");
    // Evaluated again so that a failure caused by the click is reported by this step and not by a
    // later one.
    Evaluate(false);
}

void Runner::Gizmo(const std::string& spec) {
    // Null when the open item is not a BaseObject. The loop and the number check below both test
    // for that, so obj is set once an index has been found.
    auto* obj = dynamic_cast<BaseObject*>(&open());
    size_t colon = spec.find(':');
    // Without a colon, find returns npos and the whole text is the level. "Gizmo:move=1,0,0"
    // splits into level "Gizmo", kind "move" and the point 1,0,0.
    std::string level = spec.substr(0, colon);
    int index = 0;
    // index counts from 1, with 0 meaning not found yet. Names are compared without regard to
    // case, and the first match ends the loop.
    for (int i = 0; obj && i < obj->NumSubObjTypes() && !index; ++i)
        if (ISubObjType* t = obj->GetSubObjType(i);
            t && lower(NarrowText(t->GetName())) == lower(level))
            index = i + 1;
    // Tried when no name matched: a number from 1 up to the count of levels is accepted.
    if (!index && !(ParseInt(level, index) && index >= 1 && obj && index <= obj->NumSubObjTypes()))
        throw StepError("unknown sub-object level '" + level + "'");
    XFormModes modes;
    // Activating the level comes before the action, since modes is filled for the action's mode to
    // be picked from.
    obj->ActivateSubobjSel(index, modes);
    // A level alone is a complete request: it is activated and nothing is moved.
    if (colon == std::string::npos)
        return;
    std::string action = spec.substr(colon + 1);
    size_t eq = action.find('=');
    Point3 v;
    if (eq == std::string::npos || !ParsePoint(action.substr(eq + 1), v))
        throw StepError("--gizmo needs LEVEL:move=x,y,z, rotate=x,y,z or scale=x,y,z");
    std::string kind = action.substr(0, eq);
    TimeValue t = app_.GetTime();
    Matrix3 partm = openNode_ ? openNode_->GetObjectTM(t) : Matrix3();
    // The axes are the node's own, so x,y,z in a move are meant along the object's axes.
    Matrix3 axis = partm;
    theHold.Begin();
    // The viewports' mouse is in the action's mode while it acts, as a user's drag would be.
    if (kind == "move") {
        SetCommandMode(static_cast<CommandMode*>(modes.move));
        obj->Move(t, partm, axis, v);
    } else if (kind == "rotate") {
        // The three numbers are degrees about x, y and z: 0,0,90 is a turn of about 1.5708 radians
        // about z, with the other two factors leaving it unchanged.
        Quat q = Quat::FromAxisAngle(Point3::XAxis, v.x * kDegreesToRadians) *
                 Quat::FromAxisAngle(Point3::YAxis, v.y * kDegreesToRadians) *
                 Quat::FromAxisAngle(Point3::ZAxis, v.z * kDegreesToRadians);
        SetCommandMode(static_cast<CommandMode*>(modes.rotate));
        obj->Rotate(t, partm, axis, q);
    } else if (kind == "scale") {
        SetCommandMode(static_cast<CommandMode*>(modes.scale));
        obj->Scale(t, partm, axis, v);
    } else {
        // The hold was opened before the kind was known, so it has to be closed before the throw.
        theHold.Cancel();
        throw StepError("unknown gizmo action '" + kind + "'");
    }
    theHold.Accept(L"Transform");
}

void Runner::List() {
    Animatable& a = open();
    TimeValue t = app_.GetTime();
    for (int i = 0; i < a.NumParamBlocks(); ++i) {
        IParamBlock2* b = a.GetParamBlock(i);
        if (!b || !b->GetDesc())
            continue;
        // Values are read at the current time without evaluating the scene first.
        for (int k = 0; k < b->NumParams(); ++k)
            Print("%s\n", DescribeParam(*b, b->GetDesc()->GetParamDef(k), t).c_str());
    }
}

namespace {

constexpr std::wstring_view kClosingSummarySuffix = L" is done.";

// The length is tested first because the subtraction would wrap round for a shorter text.
// "Fragment, Damage and Clustering is done." matches; "The Fragment process aborted" does not.
bool isClosingSummary(std::wstring_view text) {
    return text.size() >= kClosingSummarySuffix.size() &&
           text.substr(text.size() - kClosingSummarySuffix.size()) == kClosingSummarySuffix;
}

}  // namespace

// Evaluates all nodes, and prints the totals if report is set. A failure shows up either as an
// exception or as a message left on the prompt line; with tolerateFailure_ set both are let pass,
// but a cancel never is.
void Runner::Evaluate(bool report) {
    auto start = std::chrono::steady_clock::now();
    TimeValue t = app_.GetTime();
    size_t verts = 0, faces = 0;
    std::vector<INode*> nodes = app_.Nodes();
    // Each evaluation starts from an empty prompt line, so that only its own messages count.
    app_.ClearPrompt();
    int writes = app_.PromptWrites();
    try {
        for (INode* n : nodes) {
            ObjectState os = n->EvalWorldState(t);
            // Declared inside the loop, so a converted mesh is freed as soon as it has been
            // counted.
            std::unique_ptr<Object> owned;
            if (Mesh* m = meshOf(os.obj, t, owned)) {
                verts += m->getNumVerts();
                faces += m->getNumFaces();
            }
        }
    } catch (const std::exception& e) {
        // A cancel may be what caused the exception, so it is checked first and reported as a
        // cancel.
        ThrowIfCancelled();
        if (tolerateFailure_)
            return;
        throw StepError(std::string("evaluation failed: ") + e.what());
    }
    // A message a plug-in wrote during the evaluation and left standing is its failure, except
    // the fracture's closing summary of the stages it ran ("Fragment, Damage and Clustering is
    // done."). A cancel ends the run whatever the plug-ins made of it: with their word if they
    // left one ("The Fragment process aborted"), else with ours.
    std::wstring standing = app_.StandingPrompt();
    // Both tests are needed: the count shows that something was written during this evaluation,
    // and the standing text shows that it was not cleared again.
    if (app_.PromptWrites() != writes && !standing.empty() && !isClosingSummary(standing)) {
        if (tolerateFailure_ && !CancelRequested())
            return;
        throw StepError(NarrowText(standing));
    }
    ThrowIfCancelled();
    // One good evaluation ends the tolerance.
    tolerateFailure_ = false;
    if (!report)
        return;
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    Print("%zu nodes, %zu vertices, %zu faces, %.1f ms\n", nodes.size(), verts, faces, ms);
}

void Runner::Out(const std::string& path) {
    // Runs first so that a failed evaluation stops the step before any file is written.
    Evaluate(false);
    TimeValue t = app_.GetTime();
    std::vector<ObjObject> objects;
    // The objects point to meshes that may lie inside converted objects. These must outlive the
    // loop until WriteObj returns; moving the owner does not move the object, so the pointers stay
    // valid.
    std::vector<std::unique_ptr<Object>> keep;
    for (INode* n : app_.Nodes()) {
        ObjObject o;
        o.name = NarrowText(n->GetName());
        std::unique_ptr<Object> owned;
        Object* obj = n->EvalWorldState(t).obj;
        o.mesh = meshOf(obj, t, owned);
        o.tm = n->GetObjectTM(t);
        // These points are already in world space, whereas the mesh stays in object space and
        // WriteObj applies tm to it.
        o.polylines = polylinesOf(obj, o.tm);
        keep.push_back(std::move(owned));
        objects.push_back(std::move(o));
    }
    WriteObj(path, objects);
}

void Runner::Viewport(const std::string& path) {
    Evaluate(false);
    TimeValue t = app_.GetTime();
    ViewExp& vpt = app_.GetActiveViewExp();
    GraphicsWindow* gw = vpt.getGW();
    std::vector<ObjObject> objects;
    for (INode* n : app_.Nodes()) {
        // The window collects whatever is drawn, so it is emptied before each node to keep one
        // node's lines out of the next one's entry.
        gw->clearDrawn();
        // What the plug-ins draw: a plug-in object, or the modifiers above a mesh; the host's
        // own meshes are left out.
        Object* obj = n->GetObjectRef();
        if (auto* derived = dynamic_cast<IDerivedObject*>(obj)) {
            // Runs from the highest modifier index down to 0, then goes on to the object beneath
            // the stack.
            for (int i = derived->NumModifiers() - 1; i >= 0; --i)
                derived->GetModifier(i)->Display(t, n, &vpt, 0);
            obj = derived->GetObjRef();
        }
        if (obj && !n->IsHidden() && !dynamic_cast<TriObject*>(obj))
            obj->Display(t, n, &vpt, 0);
        ObjObject o;
        o.name = NarrowText(n->GetName());
        // Copied out now, because the next node clears the window. A node that drew nothing still
        // gets its "o" line in the file.
        for (const DrawnLine& l : gw->lines())
            o.lines.emplace_back(l.a, l.b);
        for (const DrawnMarker& m : gw->markers())
            o.markers.push_back(m.p);
        objects.push_back(std::move(o));
    }
    // Leaves none of the last node's drawing behind in the window.
    gw->clearDrawn();
    WriteObj(path, objects);
}

}  // namespace runner
