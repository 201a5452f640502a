#include <cstdio>
#include <string>

#include "host/runtime/Modules.h"
#include "host/scene/ClassDesc.h"
#include "runner/Runner.h"
#include "runner/Terminal.h"

namespace runner {
namespace {

constexpr const char* kSteps[][2] = {
    {"--load FILE.obj", "a mesh node named after the file"},
    {"--box W,L,H", "a box node, its pivot at the centre of its base"},
    {"--select-faces", "selects all faces of the newest mesh node"},
    {"--create CLASS", "a node of a plug-in object class, opened for editing"},
    {"--modify CLASS", "applies a modifier to the newest node, opens it and evaluates once"},
    {"--set NAME=VALUE",
     "sets a parameter of what is open (angles in degrees, percentages in "
     "percent, x,y,z points, x,y,z;x,y,z point tables, node names with "
     "commas)"},
    {"--press NAME|ID", "evaluates, then clicks the rollout button of a parameter or control id"},
    {"--gizmo LEVEL[:move=x,y,z|rotate=x,y,z|scale=x,y,z]",
     "enters a sub-object level and drags its gizmo (rotation in degrees)"},
    {"--list", "one line per parameter of what is open: name, type, value, range"},
    {"--evaluate", "evaluates the scene and prints its nodes, vertices, faces and time"},
    {"--out FILE.obj", "evaluates and writes every node in world space, splines as lines"},
    {"--viewport FILE.obj", "evaluates and writes what the plug-ins draw: lines and markers"},
    {"--help", "this text"},
    {"--threads N",
     "not a step: the plug-ins use at most N threads (default all); results are the same"},
};

constexpr const char* kCancelling =
    "While it runs, Esc on its terminal (pressed or held) or Ctrl-C cancels what the plug-ins\n"
    "are doing: it says so, writes nothing more and exits with 1. A second Ctrl-C ends it at "
    "once.\n";

// An example for each plug-in this program knows how to show off.
struct Example {
    const MCHAR* internalName;
    const char* arguments;
};
constexpr Example kExamples[] = {
    {L"KX_Bmb", "--create KX_Bmb --set iconType=2 --set range=100 --viewport bomb.obj"},
};

const char* superName(SClass_ID s) {
    switch (s) {
        case GEOMOBJECT_CLASS_ID:
            return "object";
        case OSM_CLASS_ID:
            return "modifier";
        case HELPER_CLASS_ID:
            return "helper";
        default:
            return "class";
    }
}

}  // namespace

void Runner::Help(const std::string& program) {
    Print("usage: %s STEP...\nSteps run from left to right:\n", program.c_str());
    for (auto& s : kSteps)
        Print("  %-52s %s\n", s[0], s[1]);
    Print("%s", kCancelling);
    Print("Classes found:\n");
    bool any = false;
    for (const LoadedModule& m : ModuleLoader::Get().Modules()) {
        for (ClassDesc* cd : m.classes) {
            // Copied at once: a module's texts share one buffer.
            const MCHAR* internal = cd->InternalName();
            std::wstring name = internal ? internal : L"?";
            const MCHAR* category = cd->Category();
            Print("  %-20s %-9s %s\n", NarrowText(name).c_str(), superName(cd->SuperClassID()),
                  category ? NarrowText(category).c_str() : "");
            any = true;
            for (const Example& e : kExamples)
                if (name == e.internalName)
                    Print("      example: %s %s\n", program.c_str(), e.arguments);
        }
    }
    if (!any)
        Print("  (none: no plug-in module beside the program)\n");
}

}  // namespace runner
