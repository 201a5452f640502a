#pragma once

#include <string>
#include <vector>

#include "host/scene/HostApp.h"

class ClassDesc;
class Modifier;
struct ParamDef;

namespace runner {

// The steps of the command line, carried out one after another through the host's interfaces
// only, as a user of the application would.
class Runner {
public:
    Runner();

    void Load(const std::string& path);
    void Box(const std::string& size);
    void SelectFaces();
    void Create(const std::string& className);
    void Modify(const std::string& className);
    void Set(const std::string& assignment);
    void Press(const std::string& control);
    void Gizmo(const std::string& spec);
    void List();
    void Evaluate(bool report = true);
    void Out(const std::string& path);
    void Viewport(const std::string& path);
    void Help(const std::string& program);

private:
    struct Found {
        IParamBlock2* block = nullptr;
        const ParamDef* def = nullptr;
    };
    Found findParam(const std::string& name);
    Animatable& open();
    INode* newest(const char* step);
    INode* addMeshNode(const Mesh& mesh, const std::string& name);

    HostApp& app_;
    INode* newest_ = nullptr;
    INode* newestMesh_ = nullptr;
    INode* openNode_ = nullptr;
    Animatable* open_ = nullptr;
    // Only the evaluation inside --modify may fail: the settings after it may cure that, and
    // the steps that evaluate afterwards report a failure that stands.
    bool tolerateFailure_ = false;
};

}  // namespace runner
