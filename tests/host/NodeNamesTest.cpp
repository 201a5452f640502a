#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "host/scene/HostApp.h"
#include "host/scene/ModContexts.h"

namespace {

class NodeNamesTest : public ::testing::Test {
protected:
    void SetUp() override { app.ResetScene(); }
    void TearDown() override { app.ResetScene(); }
    INode* makeNode(const std::wstring& name) {
        INode* n = app.CreateObjectNode(CreateNewTriObject());
        n->SetName(name.c_str());
        return n;
    }
    HostApp& app = HostApp::Get();
};

// The definition the scene's name index must keep to, walking every node.
std::wstring freeNumberedByWalk(HostApp& app, const std::wstring& stem, int after) {
    for (;;) {
        wchar_t number[16];
        std::swprintf(number, 16, L"%03d", ++after);
        bool taken = false;
        for (INode* n : app.Nodes())
            taken = taken || n->GetName() == stem + number;
        if (!taken)
            return stem + number;
    }
}

INode* findByWalk(HostApp& app, const std::wstring& name) {
    for (INode* n : app.Nodes())
        if (n->GetName() == name)
            return n;
    return nullptr;
}

// Names come, change, go, are saved and loaded; the index answers as a walk over the scene
// would, also for names that are numbers under more than one stem ("Box_s_0012" is "Box_s_0"
// and 12) and for several nodes of one name.
TEST_F(NodeNamesTest, LookUpsAgreeWithAWalkOverTheSceneWhateverHappensToTheNames) {
    const std::wstring stems[] = {L"", L"Box_s_", L"Box_s_0", L"Box_s_00", L"Mesh"};
    const std::wstring digits[] = {L"",      L"1",    L"001",        L"002",
                                   L"003",   L"0012", L"012",        L"1000",
                                   L"01000", L"999",  L"2147483647", L"99999999999"};
    std::mt19937 rng(7);
    auto pick = [&rng](const auto& table) {
        return table[std::uniform_int_distribution<std::size_t>(0, std::size(table) - 1)(rng)];
    };
    for (int step = 0; step < 400; ++step) {
        std::vector<INode*> nodes = app.Nodes();
        const int action = std::uniform_int_distribution<int>(0, 9)(rng);
        if (action < 5 || nodes.empty()) {
            makeNode(pick(stems) + pick(digits));
        } else if (action < 7) {
            pick(nodes)->SetName((pick(stems) + pick(digits)).c_str());
        } else if (action < 9) {
            app.DeleteNode(pick(nodes));
        } else {
            ASSERT_TRUE(app.LoadScene(app.SaveScene()));
        }
        for (const std::wstring& stem : stems) {
            for (int after : {0, 1, 11, 999})
                ASSERT_EQ(app.FreeNumberedName(stem, after), freeNumberedByWalk(app, stem, after))
                    << "step " << step;
            const std::wstring name = stem + pick(digits);
            ASSERT_EQ(app.GetINodeByName(name.c_str()), findByWalk(app, name)) << "step " << step;
        }
    }
}

// New nodes are numbered from the first free number: a gap left by a deleted or renamed node
// is taken again.
TEST_F(NodeNamesTest, NewNodesTakeTheFirstFreeNumber) {
    INode* first = app.CreateObjectNode(CreateNewTriObject());
    INode* second = app.CreateObjectNode(CreateNewTriObject());
    app.CreateObjectNode(CreateNewTriObject());
    const std::wstring stem = MSTR(first->GetName()).substr(0, MSTR(first->GetName()).size() - 3);
    EXPECT_EQ(second->GetName(), stem + L"002");
    app.DeleteNode(second);
    first->SetName(L"Rock");
    EXPECT_EQ(app.CreateObjectNode(CreateNewTriObject())->GetName(), stem + L"001");
    EXPECT_EQ(app.CreateObjectNode(CreateNewTriObject())->GetName(), stem + L"002");
    EXPECT_EQ(app.CreateObjectNode(CreateNewTriObject())->GetName(), stem + L"004");
}

// A name ending in a number too large for the counter counts on from 1 after the whole name
// rather than failing.
TEST_F(NodeNamesTest, UniqueNameOfANameEndingInAHugeNumber) {
    makeNode(L"Scan20261229153000");
    makeNode(L"Part2147483647");
    MSTR scan(L"Scan20261229153000");
    MakeNameUnique(scan);
    EXPECT_EQ(scan, MSTR(L"Scan20261229153000001"));
    MSTR part(L"Part2147483647");
    MakeNameUnique(part);
    EXPECT_EQ(part, MSTR(L"Part2147483648"));
}

}  // namespace
