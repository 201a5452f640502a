#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "host/mesh/Mesh.h"
#include "shatter/KXShatter.h"
#include "shatter/api/IKXShatter.h"
#include "tests/support/Support.h"

using namespace Kalvex;
using namespace Kalvex::IKXShatter;
using namespace Kalvex::Shatter;

// The host sees the engine's reads through its callback, in the engine's order: each stage asks
// for what it needs when it needs it.
namespace {

enum class Kind { kInt, kFloat, kMatrix };

// The host's side: asked for a value, it notes the id and makes the value hold again.
struct Host {
    ShatterHandle* engine = nullptr;
    std::map<int, Kind> kinds;
    std::vector<int> asked;

    static bool answer(int id, int event, void* user) {
        auto* host = static_cast<Host*>(user);
        if (event != kParamEventNoValue)
            return false;
        host->asked.push_back(id);
        setValidity(*host->engine, id, host->kinds.at(id), FOREVER);
        return true;
    }

    static void setValidity(ShatterHandle& h, int id, Kind kind, const Interval& valid) {
        ParamStore& store = h->params;
        if (kind == Kind::kInt)
            store.setValidInterval<int>(id, valid);
        else if (kind == Kind::kFloat)
            store.setValidInterval<float>(id, valid);
        else
            store.setValidInterval<KXMatrix4>(id, valid);
    }
};

void setInt(ShatterHandle& h, int id, int value) {
    Interval keep = NEVER;
    IKXParams::setParam(h, id, 0, value, keep, 0);
}

class ReadOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitAllParams(engine_, true, true, true);
        setInt(engine_, kParamFragmentType, kLatticeVoronoi);
        setInt(engine_, kParamVoronoiType, 0);
        setInt(engine_, kParamVoronoiIrrNum, 20);
        host_.engine = &engine_;
        IKXParams::setExternalHandler(engine_, &Host::answer, &host_);
        evaluate();
    }

    // The ids lapse: the next read of each asks the host.
    void lapse(const std::map<int, Kind>& ids) {
        for (auto [id, kind] : ids) {
            host_.kinds[id] = kind;
            Host::setValidity(engine_, id, kind, Interval(10, 20));
        }
        host_.asked.clear();
    }

    void evaluate() {
        Interval valid = FOREVER;
        ASSERT_TRUE(Modify(engine_, 0, valid));
    }

    Mesh input_ = KalvexTest::hostCube();
    ShatterHandle engine_ = New(input_, 0, true);
    Host host_;
};

}  // namespace

TEST_F(ReadOrderTest, TheCutAsksForTheMaterialBeforeTheCleanUp) {
    lapse({{kParamMeshMaxPrecision, Kind::kInt},
           {kParamAbsErr, Kind::kFloat},
           {kParamRelativeError, Kind::kFloat},
           {kParamMeshMaterialId, Kind::kInt},
           {kParamMeshDeleteCollinear, Kind::kInt}});
    IKXFragment::InvalidateFrSlice(engine_);
    evaluate();
    EXPECT_EQ(host_.asked,
              (std::vector<int>{kParamMeshMaxPrecision, kParamAbsErr, kParamRelativeError,
                                kParamMeshMaterialId, kParamMeshDeleteCollinear}));
}

TEST_F(ReadOrderTest, DamageAsksForTheGizmoAndInversionsAfterTheSelections) {
    lapse({{kParamDamageOptMinTets, Kind::kInt},
           {kParamDamageRandom, Kind::kFloat},
           {kParamDamageOptInvertGizmo, Kind::kInt},
           {kParamDamageGizmoTM, Kind::kMatrix},
           {kParamDamageOptInv, Kind::kInt}});
    IKXDamage::InvalidateDmAll(engine_);
    evaluate();
    EXPECT_EQ(host_.asked, (std::vector<int>{kParamDamageOptMinTets, kParamDamageRandom,
                                             kParamDamageOptInvertGizmo, kParamDamageGizmoTM,
                                             kParamDamageOptInv}));
}

// Kept points need no tolerance; only points made anew are tested against the input with it.
TEST_F(ReadOrderTest, IrregularPointsAskForTheToleranceOnlyWhenMade) {
    lapse({{kParamAbsErr, Kind::kFloat}});
    IKXLattice::InvalidateVerts(engine_, false);
    evaluate();
    EXPECT_TRUE(host_.asked.empty());

    lapse({{kParamAbsErr, Kind::kFloat}});
    setInt(engine_, kParamVoronoiIrrNum, 25);
    IKXLattice::InvalidateVerts(engine_, false);
    evaluate();
    EXPECT_EQ(host_.asked, std::vector<int>{kParamAbsErr});
}

// A build asks for the debris scale only while the debris stay and leaves the finishing
// interval to what the finishing reads; a refresh reads the scale whatever.
TEST_F(ReadOrderTest, ClusterBuildAsksForTheDebrisScaleOnlyWhenItIsUsed) {
    setInt(engine_, kParamClustersSingleRemove, 1);
    Host::setValidity(engine_, kParamMeshMapScale, Kind::kFloat, Interval(-100, 100));
    lapse({{kParamClustersSingleScale, Kind::kFloat}});
    IKXCluster::InvalidateClAll(engine_);
    evaluate();
    EXPECT_TRUE(host_.asked.empty());
    EXPECT_EQ(engine_->clusters.strValid, FOREVER);

    IKXCluster::InvalidateClSTR(engine_);
    evaluate();
    EXPECT_EQ(host_.asked, std::vector<int>{kParamClustersSingleScale});
    EXPECT_EQ(engine_->clusters.strValid, Interval(-100, 100));
}
