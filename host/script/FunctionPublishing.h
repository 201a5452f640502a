#pragma once

#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "host/geom/Interval.h"
#include "host/geom/Point3.h"
#include "host/scene/Animatable.h"

class ClassDesc;
class INode;

// Script values: what a published function returns to a script.
class HOST_API Value {
public:
    virtual ~Value();
};
using ValuePtr = std::shared_ptr<Value>;

class HOST_API Point3Value : public Value {
public:
    explicit Point3Value(const Point3& p) : p(p) {}
    Point3 p;
};

// A node as a script sees it.
class HOST_API MAXNode : public Value {
public:
    explicit MAXNode(INode* n) : node(n) {}
    static ValuePtr intern(INode* n) { return std::make_shared<MAXNode>(n); }
    INode* node;
};

class HOST_API Array : public Value {
public:
    explicit Array(size_t reserve = 0) { data.reserve(reserve); }
    void append(ValuePtr v) { data.push_back(std::move(v)); }
    std::vector<ValuePtr> data;
};

// A script error raised by a published function; the publishing layer reports its message.
class HOST_API MAXException : public std::exception {
public:
    explicit MAXException(const MCHAR* msg, int code = 0)
        : message(msg ? msg : L""), error_code(code) {}
    const char* what() const noexcept override { return "script error"; }
    MSTR message;
    int error_code;
};

// Types of published parameters and results.
inline constexpr int TYPE_FP_BOOL = 4;  // a BOOL
inline constexpr int TYPE_FP_STRING = 8;
inline constexpr int TYPE_FP_INODE = 17;
inline constexpr int TYPE_bool = 46;   // a C++ bool
inline constexpr int TYPE_VALUE = 64;  // a script value
inline constexpr int TYPE_POINT3_TAB_BR = 6147;
inline constexpr int FPP_IN_PARAM = 1;

using FunctionID = int;
enum FPStatus { FPS_FAIL = 0, FPS_OK = 1, FPS_NO_SUCH_FUNCTION = -1 };
inline constexpr ULONG FP_MIXIN = 2;

// One argument or result. A point table travels by reference; undefined means none given.
struct FPValue {
    int type = 0;
    bool undefined = false;
    bool b = false;
    INode* n = nullptr;
    MSTR s;
    std::vector<Point3>* points = nullptr;
    ValuePtr v;
};

struct FPParams {
    std::vector<FPValue> params;
};

struct FPParamDef {
    MSTR name;
    int type;
    int flags = FPP_IN_PARAM;
};

struct FPFunctionDef {
    FunctionID id;
    MSTR name;
    MSTR description;
    int resultType;
    std::vector<FPParamDef> params;
};

// What an interface publishes: its id, name, owner class and functions.
struct FPInterfaceDesc {
    Interface_ID id;
    MSTR internalName;
    ClassDesc* cd = nullptr;
    ULONG flags = 0;
    std::vector<FPFunctionDef> functions;

    const FPFunctionDef* Function(FunctionID fid) const;
};

// A published interface. Calls go by function id; a MAXException becomes a failed call whose
// message the caller gets.
class HOST_API FPInterface : public BaseInterface {
public:
    virtual FPInterfaceDesc* GetDesc() = 0;
    virtual FPStatus _dispatch_fn(FunctionID fid, TimeValue t, FPValue& result, FPParams* p) = 0;
    Interface_ID GetID() override;
    FPStatus Invoke(FunctionID fid, TimeValue t, FPValue& result, FPParams* p,
                    MSTR* error = nullptr);
};

// An interface of a class as a whole, found by id once its module registered it.
class HOST_API FPStaticInterface : public FPInterface {};

// An interface that objects of a class carry, found through their GetInterface.
class HOST_API FPMixinInterface : public FPInterface {};

HOST_API void RegisterStaticInterface(FPStaticInterface* fpi);
HOST_API void UnregisterStaticInterface(FPStaticInterface* fpi);
HOST_API FPStaticInterface* GetStaticInterface(Interface_ID id);
