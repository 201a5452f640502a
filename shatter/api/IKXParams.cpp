/*
 * Passes parameter calls from the host to the engine's store. Stored names, for each host type,
 * the type the store works with and the conversion each way; setters convert on the way in, and
 * getParam converts on the way out. The template bodies live here and not in the header, so a type
 * can be used from outside just when it is instantiated near the end. The remaining functions
 * forward change tracking and handlers to the same store.
 */
#include "shatter/KXShatter.h"
#include "shatter/api/IKXShatter.h"

// The parameter functions: one template per operation, each host type converted at the boundary
// to the type the store keeps.

namespace Kalvex::IKXShatter::IKXParams {

namespace {

// The general case passes the value through unchanged; int, float and Texmap* use it.
template <class T>
struct Stored {
    using type = T;
    static T in(const T& v) { return v; }
    static T out(const T& v) { return v; }
};

template <>
struct Stored<Point3> {
    using type = KXPoint3;
    static KXPoint3 in(const Point3& p) { return KXPoint3(p); }
    static Point3 out(const KXPoint3& p) { return p; }
};

template <>
struct Stored<Matrix3> {
    using type = KXMatrix4;
    static KXMatrix4 in(const Matrix3& m) { return KXMatrix4(m); }
    static Matrix3 out(const KXMatrix4& m) { return m.toMatrix3(); }
};

// A node is classified when it is set, as the scene stands then.
template <>
struct Stored<INode*> {
    using type = Shatter::NodeInput;
    // The odd spelling is const T& for T = INode*: a reference to a const pointer, not to a
    // pointer to const.
    static Shatter::NodeInput in(INode* const& n) { return Shatter::NodeInput(n); }
    // Returns just the pointer; the classification made on the way in stays in the store.
    static INode* out(const Shatter::NodeInput& v) { return v.node; }
};

template <class T>
using StoredType = typename Stored<T>::type;

}  // namespace

template <class T>
void getCount(ShatterHandle& h, int id, int& count) {
    // The store is asked by its own type: a Point3 count is looked up as KXPoint3.
    count = h->params.getCount<StoredType<T>>(id);
}

template <class T>
void setCount(ShatterHandle& h, int id, int count) {
    h->params.setCount<StoredType<T>>(id, count);
}

// The caller's interval is only written once the read has succeeded.
template <class T>
void getParam(ShatterHandle& h, int id, TimeValue t, T& value, Interval& valid, int index) {
    Interval working = valid;
    // The braces start numbers at zero and pointers at null, so the conversion below never reads
    // an indeterminate value.
    StoredType<T> stored{};
    h->params.getParam(id, t, stored, working, index);
    value = Stored<T>::out(stored);
    valid = Interval(working.Start(), working.End());
}

template <class T>
void setParam(ShatterHandle& h, int id, TimeValue t, const T& value, Interval& valid, int index) {
    // Here valid goes straight to the store, with no working copy as in getParam, so a change made
    // to it before an exception would remain.
    h->params.setParam(id, t, Stored<T>::in(value), valid, index);
}

template <class T>
void getValidInterval(ShatterHandle& h, int id, Interval& valid) {
    h->params.clipInterval<StoredType<T>>(id, valid);
}

template <class T>
void setValidInterval(ShatterHandle& h, int id, const Interval& valid) {
    h->params.setValidInterval<StoredType<T>>(id, valid);
}

// Each use adds its own final semicolon. T must be a single name: with INode* written out, const
// T& would become const INode*&, a reference to a pointer to const, which is another signature.
#define KX_EXPORT_PARAM_TYPE(T)                                                                   \
    template KX_SHATTER_API void getCount<T>(ShatterHandle&, int, int&);                          \
    template KX_SHATTER_API void setCount<T>(ShatterHandle&, int, int);                           \
    template KX_SHATTER_API void getParam<T>(ShatterHandle&, int, TimeValue, T&, Interval&, int); \
    template KX_SHATTER_API void setParam<T>(ShatterHandle&, int, TimeValue, const T&, Interval&, \
                                             int)

KX_EXPORT_PARAM_TYPE(int);
KX_EXPORT_PARAM_TYPE(float);
KX_EXPORT_PARAM_TYPE(Point3);
KX_EXPORT_PARAM_TYPE(Matrix3);
using NodePointer = INode*;
KX_EXPORT_PARAM_TYPE(NodePointer);
// A name for the pointer type, so that the macro writes const T& as the reference it means.
using TexmapPointer = Texmap*;
KX_EXPORT_PARAM_TYPE(TexmapPointer);
#undef KX_EXPORT_PARAM_TYPE

// The interval pair is left out of the macro and exported for Matrix3 alone; using it from outside
// with another type needs a line of its own here.
template KX_SHATTER_API void getValidInterval<Matrix3>(ShatterHandle&, int, Interval&);
template KX_SHATTER_API void setValidInterval<Matrix3>(ShatterHandle&, int, const Interval&);

void enableSavingParamsChanges(ShatterHandle& h, bool on) {
    h->params.enableSavingParamsChanges(on);
}

void flushLastParamsChanges(ShatterHandle& h, std::set<int>& changed) {
    h->params.flushLastParamsChanges(changed);
}

void setExternalFunc(ShatterHandle& h, Shatter::ParamEventHandler fn) {
    h->params.setExternalFunc(fn);
}

void setExternalHandler(ShatterHandle& h, Shatter::ParamEventHandler fn, void* user) {
    h->params.setExternalHandler(fn, user);
}

}  // namespace Kalvex::IKXShatter::IKXParams
