#pragma once

#include <gtest/gtest.h>

#include "host/scene/ClassDirectory.h"
#include "host/scene/Hold.h"
#include "host/scene/HostApp.h"
#include "host/scene/Matrix3Control.h"
#include "host/ui/ParamMap2.h"
#include "host/win32/Win32.h"
#include "plugins/shatter/KalvexShatter.h"
#include "plugins/shatter/ShatterModData.h"
#include "tests/support/HostShapes.h"
#include "tests/support/Modules.h"

// Loads the real shatter module from beside the test program, once, and gives every test an
// empty scene with a box to work on.
class ShatterTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { KalvexTest::loadModuleBesideTests("KXShatter_Max_2020.so"); }
    void SetUp() override {
        cd = ClassDirectory::Get().FindByName(L"KalvexShatter");
        ASSERT_NE(cd, nullptr);
        app().ResetScene();
    }
    void TearDown() override {
        app().ResetScene();
        theHold.ClearStacks();
    }

    static HostApp& app() { return HostApp::Get(); }

    // A mesh node of a box from lo to hi.
    INode* boxNode(const Point3& lo, const Point3& hi, const MCHAR* name = L"Box") {
        TriObject* tri = CreateNewTriObject();
        tri->mesh = KalvexTest::toHostMesh(KalvexTest::boxData(Kalvex::KXPoint3(lo.x, lo.y, lo.z),
                                                               Kalvex::KXPoint3(hi.x, hi.y, hi.z)));
        INode* node = app().CreateObjectNode(tri);
        node->SetName(name);
        return node;
    }

    // Applies mod (a new modifier when null) to node as the modify panel does, opens it and
    // evaluates once.
    KalvexShatter* applyTo(INode* node, KalvexShatter* mod = nullptr, bool open = true) {
        if (!mod)
            mod = static_cast<KalvexShatter*>(cd->Create(FALSE));
        auto* derived = dynamic_cast<IDerivedObject*>(node->GetObjectRef());
        if (!derived) {
            derived = CreateDerivedObject(node->GetObjectRef());
            node->SetObjectRef(derived);
        }
        derived->AddModifier(mod);
        if (open) {
            app().EndEditing();
            app().BeginEditing(mod);
        }
        node->EvalWorldState(app().GetTime());
        return mod;
    }

    // The application of mod on node.
    static ModContext* contextOf(INode* node, KalvexShatter* mod) {
        auto* derived = dynamic_cast<IDerivedObject*>(node->GetObjectRef());
        for (int i = 0; derived && i < derived->NumModifiers(); ++i)
            if (derived->GetModifier(i) == mod)
                return derived->GetModContext(i);
        return nullptr;
    }
    // The engine of that application. The local data is the module's own type, which the
    // test program knows by its header only.
    static ShatterHandle& engineOf(INode* node, KalvexShatter* mod) {
        return static_cast<KXShatterModData*>(contextOf(node, mod)->localData)->engine;
    }

    // Sets a parameter the way a rollout does: inside a hold.
    static void setInHold(KalvexShatter* mod, ParamID id, int v) {
        theHold.Begin();
        mod->pblock->SetValue(id, app().GetTime(), v);
        theHold.Accept(L"Parameter Change");
    }
    static void setInHold(KalvexShatter* mod, ParamID id, float v) {
        theHold.Begin();
        mod->pblock->SetValue(id, app().GetTime(), v);
        theHold.Accept(L"Parameter Change");
    }

    static Matrix3 gizmoValue(KalvexShatter* mod, int ref) {
        return static_cast<Matrix3Control*>(mod->GetReference(ref))->Value();
    }

    ClassDesc* cd = nullptr;
};
