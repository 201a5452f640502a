#pragma once

#include "host/HostApi.h"
#include "host/ui/CommandModes.h"

// The host's standard modes that act on the active sub-object of a modifier being edited; a
// modifier makes them when it opens and hands them out per level from ActivateSubobjSel.
class HOST_API ModBoxCMode : public CommandMode {
public:
    // What the mode does to the sub-object.
    enum class Kind { Rotate, NonUniformScale, UniformScale, Squash, Select };

    ModBoxCMode(Kind kind, BaseObject* obj, IObjParam* ip) : kind_(kind), obj_(obj), ip_(ip) {}
    ~ModBoxCMode() override;
    Kind GetKind() const { return kind_; }
    BaseObject* Object() const { return obj_; }
    IObjParam* Interface() const { return ip_; }

private:
    Kind kind_;
    BaseObject* obj_;
    IObjParam* ip_;
};

class HOST_API RotateModBoxCMode : public ModBoxCMode {
public:
    RotateModBoxCMode(BaseObject* obj, IObjParam* ip) : ModBoxCMode(Kind::Rotate, obj, ip) {}
};

class HOST_API NUScaleModBoxCMode : public ModBoxCMode {
public:
    NUScaleModBoxCMode(BaseObject* obj, IObjParam* ip)
        : ModBoxCMode(Kind::NonUniformScale, obj, ip) {}
};

class HOST_API UScaleModBoxCMode : public ModBoxCMode {
public:
    UScaleModBoxCMode(BaseObject* obj, IObjParam* ip) : ModBoxCMode(Kind::UniformScale, obj, ip) {}
};

class HOST_API SquashModBoxCMode : public ModBoxCMode {
public:
    SquashModBoxCMode(BaseObject* obj, IObjParam* ip) : ModBoxCMode(Kind::Squash, obj, ip) {}
};

class HOST_API SelectModBoxCMode : public ModBoxCMode {
public:
    SelectModBoxCMode(BaseObject* obj, IObjParam* ip) : ModBoxCMode(Kind::Select, obj, ip) {}
};
