#pragma once

#include <vector>

#include "host/scene/ClassDesc.h"

// Every class the host knows: its own and those of the loaded modules.
class HOST_API ClassDirectory {
public:
    static ClassDirectory& Get();

    void Add(ClassDesc* cd);
    void Remove(ClassDesc* cd);
    ClassDesc* Find(SClass_ID super, Class_ID id) const;
    // By internal name, else by class name.
    ClassDesc* FindByName(const MCHAR* name) const;

private:
    ClassDirectory();
    std::vector<ClassDesc*> classes_;
};
