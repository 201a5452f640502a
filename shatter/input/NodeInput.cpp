/*
 * Turns a scene node into points, from the vertices of its mesh or from its live particles. The
 * constructor sorts the node's object into a kind once, and each point method returns false for a
 * kind it does not serve. Only the node pointer is kept, so the object is evaluated anew on every
 * call. Both methods append to the caller's vector, turning a percentage into a count and
 * spreading that count evenly over the source order.
 */
#include "shatter/input/NodeInput.h"

#include <algorithm>
#include <array>

#include "host/poly/PolyObject.h"
#include "host/scene/HostApp.h"
#include "host/scene/Node.h"
#include "host/scene/Particles.h"
#include "host/scene/PatchObject.h"

namespace Kalvex::Shatter {

namespace {

// What a mesh source converts to, in order of preference.
constexpr Class_ID kPolyMeshClassId{0x5D21369A, 0};
// The order matters: the conversion in addMeshVertices uses the first class the object accepts.
constexpr std::array<Class_ID, 3> kMeshClasses = {TRIOBJ_CLASS_ID, kPolyMeshClassId,
                                                  PATCHOBJ_CLASS_ID};
// Generic geometry, accepted when a node is classified.
constexpr Class_ID kGenericGeometryClassId{0x10, 0};

Object* objectNow(INode* node) {
    if (!node)
        return nullptr;
    return node->EvalWorldState(GetCOREInterface()->GetTime()).obj;
}

// Of n items, count taken at evenly spread indices, starting with the first.
template <class Take>
void takeEvenly(int n, int count, const Take& take) {
    // The step is fractional, and truncating the running sum gives the index: 4 of 10 items use a
    // step of 2.5 and take 0, 2, 5 and 7.
    const float stride = static_cast<float>(n) / static_cast<float>(count);
    float acc = 0.0f;
    for (int j = 0; j < count; ++j, acc += stride)
        take(static_cast<int>(acc));
}

int shareOf(int n, float percent) {
    // The result is rounded down, so 50 percent of 7 is 3 and a small share of few items can be 0.
    // Clamping keeps the count from exceeding n.
    return static_cast<int>(static_cast<float>(n) * std::clamp(percent, 0.0f, 100.0f) * 0.01f);
}

KXPoint3 toPoint(const Point3& p) {
    return KXPoint3(p.x, p.y, p.z);
}

// The vertex positions of a converted mesh object.
std::vector<Point3> vertsOf(Object* converted, TimeValue t) {
    // The positions are copied out, so they outlive the converted object; an object of another
    // type gives an empty list.
    std::vector<Point3> out;
    if (auto* tri = dynamic_cast<TriObject*>(converted)) {
        out = tri->mesh.verts;
    } else if (auto* poly = dynamic_cast<PolyObject*>(converted)) {
        for (int i = 0; i < poly->mm.numv(); ++i)
            out.push_back(poly->mm.P(i));
    } else if (auto* patch = dynamic_cast<PatchObject*>(converted)) {
        out = patch->GetMesh(t).verts;
    }
    return out;
}

}  // namespace

// The tests run from special to general and the first match wins, so a shape that could also
// convert to a mesh stays a shape.
NodeInput::NodeInput(INode* const& n) : node(n) {
    Object* obj = objectNow(n);
    if (!obj)
        kind = kNone;
    else if (obj->IsShapeObject())
        kind = kShape;
    else if (dynamic_cast<ParticleObject*>(obj))
        kind = kParticles;
    else if (obj->CanConvertToType(kGenericGeometryClassId) ||
             std::any_of(kMeshClasses.begin(), kMeshClasses.end(),
                         [&](Class_ID id) { return obj->CanConvertToType(id) != 0; }))
        kind = kMesh;
    else
        kind = kNone;
}

KXMatrix4 NodeInput::getObjectTM(TimeValue t) const {
    if (!isValid())
        return KXMatrix4(false);
    return KXMatrix4(node->GetObjectTM(t));
}

bool NodeInput::addMeshVertices(TimeValue t, float percent, std::vector<KXPoint3>& points) const {
    Object* obj = kind == kMesh ? objectNow(node) : nullptr;
    if (!obj)
        return false;
    const auto id = std::find_if(kMeshClasses.begin(), kMeshClasses.end(),
                                 [&](Class_ID c) { return obj->CanConvertToType(c) != 0; });
    if (id == kMeshClasses.end())
        return false;
    Object* converted = obj->ConvertToType(t, *id);
    if (!converted)
        return false;
    const std::vector<Point3> verts = vertsOf(converted, t);
    const int count = shareOf(static_cast<int>(verts.size()), percent);
    if (count > 0)
        takeEvenly(static_cast<int>(verts.size()), count,
                   [&](int i) { points.push_back(toPoint(verts[static_cast<std::size_t>(i)])); });
    // A conversion may hand back the object itself, which belongs to the scene; only a separate
    // result is deleted here.
    if (converted != obj)
        converted->DeleteThis();
    return true;
}

bool NodeInput::addParticles(TimeValue t, float percent, std::vector<KXPoint3>& points) const {
    auto* system = kind == kParticles ? dynamic_cast<SimpleParticle*>(objectNow(node)) : nullptr;
    if (!system)
        return false;
    // The system is brought to time t first, because the count and the positions read below depend
    // on it.
    system->UpdateParticles(t, node);
    const int n = system->parts.Count();
    const int count = shareOf(n, percent);
    // A share of zero counts as success and adds nothing, while false means the node has no usable
    // particle system.
    if (count == 0)
        return true;
    points.reserve(points.size() + static_cast<std::size_t>(count));
    // Dead particles are skipped, not replaced by their neighbours.
    takeEvenly(n, count, [&](int i) {
        if (system->parts.Alive(i))
            points.push_back(toPoint(system->parts.points[static_cast<std::size_t>(i)]));
    });
    return true;
}

}  // namespace Kalvex::Shatter
