/*
 * Puts a cracks modifier on a mesh in the shared application's scene and hands out what tests look
 * at: the node, its stack, the evaluated triangle object and the parameter block. SetUp has to
 * find the class by its internal name before newModifier can create anything, which is why the
 * module is loaded ahead of the first test.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "host/params/IParamBlock2.h"
#include "host/scene/ClassDirectory.h"
#include "host/scene/HostApp.h"
#include "host/scene/Modifier.h"
#include "tests/support/Modules.h"

// Loads the real cracks module from beside the test program, once, and gives every test an
// empty scene.
class CracksTest : public ::testing::Test {
protected:
    // Parameter ids of the block.
    static constexpr ParamID kRadius = 0, kProbability = 1, kThreshold = 2, kUseThreshold = 3,
                             kOpposite = 4, kSeed = 5, kDemolitionRadius = 6, kStackSelection = 7,
                             kFilterAngle = 8, kWeld = 9, kWeldThreshold = 10, kFaceArea = 11,
                             kUseFaceArea = 12, kFrame = 13, kDetachByElement = 14, kHideEdges = 15;

    static void SetUpTestSuite() { KalvexTest::loadModuleBesideTests("KXCracks2020_x64.so"); }
    void SetUp() override {
        cd = ClassDirectory::Get().FindByName(L"kxCracksMod");
        ASSERT_NE(cd, nullptr);
        app().ResetScene();
    }
    // Animate mode and the time belong to the one application the tests share, so a test that
    // failed halfway through an animated stretch must not hand them on.
    void TearDown() override {
        app().SetAnimateMode(FALSE);
        app().SetTime(0);
        app().ResetScene();
    }

    static HostApp& app() { return HostApp::Get(); }

    Modifier* newModifier() { return static_cast<Modifier*>(cd->Create(FALSE)); }

    // A node showing mesh with a new cracks modifier on top of it.
    Modifier* applyTo(const Mesh& mesh, INode** nodeOut = nullptr) {
        TriObject* tri = CreateNewTriObject();
        tri->mesh = mesh;
        INode* node = app().CreateObjectNode(tri);
        // The derived object wraps the triangle object and then takes its place on the node, so
        // evaluating the node runs the modifier.
        IDerivedObject* derived = CreateDerivedObject(tri);
        node->SetObjectRef(derived);
        Modifier* mod = newModifier();
        derived->AddModifier(mod);
        if (nodeOut)
            *nodeOut = node;
        return mod;
    }

    // Null when the node evaluates to something other than a triangle object.
    static TriObject* result(INode* node, TimeValue t = 0) {
        return dynamic_cast<TriObject*>(node->EvalWorldState(t).obj);
    }
    static IDerivedObject* stack(INode* node) {
        return dynamic_cast<IDerivedObject*>(node->GetObjectRef());
    }
    static IParamBlock2* block(Animatable* mod) { return mod->GetParamBlockByID(0); }

    ClassDesc* cd = nullptr;
};
