#pragma once

#include <vector>

#include "host/HostApi.h"
#include "host/geom/Matrix3.h"

class BaseObject;
class IObjParam;

// A mode of the viewports' mouse, such as moving the active sub-object.
class HOST_API CommandMode {
public:
    virtual ~CommandMode();
};

// Moves the sub-object of a modifier's active level.
class HOST_API MoveModBoxCMode : public CommandMode {
public:
    MoveModBoxCMode(BaseObject* obj, IObjParam* ip) : obj_(obj), ip_(ip) {}
    BaseObject* Object() const { return obj_; }

private:
    BaseObject* obj_;
    IObjParam* ip_;
};

// Receives the centres and axis systems of a level's sub-objects, one id each.
class HOST_API SubObjAxisCallback {
public:
    virtual ~SubObjAxisCallback();
    virtual void Center(Point3 c, int id) = 0;
    virtual void TM(Matrix3 tm, int id) = 0;
};

// The host's command modes: what plug-ins offered and have not taken back.
HOST_API void PushCommandMode(CommandMode* mode);
HOST_API void DeleteMode(CommandMode* mode);
HOST_API const std::vector<CommandMode*>& CommandModes();
// The mode the viewports' mouse is in, such as rotating a sub-object: the one set last, null
// when none is or it was taken back.
HOST_API void SetCommandMode(CommandMode* mode);
HOST_API CommandMode* GetCommandMode();

// The sub-object level of the object open in the command panel: setting it tells the object
// (ActivateSubobjSel); it reads 0 once another object is open or none is.
HOST_API void SetSubObjectLevel(int level);
HOST_API int GetSubObjectLevel();
