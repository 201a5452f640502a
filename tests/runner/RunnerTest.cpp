#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/runner/HostProcess.h"

namespace {

// A quad and a triangle with UVs, normals, two smoothing groups and two materials.
constexpr const char* kSample =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0.1 0.2 0.30000001\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "vn 0 0 1\n"
    "usemtl 2\ns 1\nf 1/1/1 2/2/1 3/3/1 4/4/1\n"
    "usemtl 5\ns 3\nf 1/1/1 3/3/1 5/2/1\n";

}  // namespace

TEST_F(Runner, CopiesAMeshExactly) {
    write("in.obj", kSample);
    Result r = run("--load in.obj --out copy.obj");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(count("copy.obj", "o in"), 1);
    EXPECT_EQ(count("copy.obj", "v "), 5);
    EXPECT_EQ(count("copy.obj", "vt "), 4);
    EXPECT_EQ(count("copy.obj", "vn "), 1);
    EXPECT_EQ(count("copy.obj", "f "), 3);  // the quad as two triangles
    EXPECT_EQ(count("copy.obj", "usemtl 2"), 1);
    EXPECT_EQ(count("copy.obj", "usemtl 5"), 1);
    EXPECT_EQ(count("copy.obj", "s 3"), 1);
    EXPECT_EQ(points("copy.obj")[4][2], 0.30000001f);
    // What it wrote reads back to the same file.
    fs::rename(dir / "copy.obj", dir / "in.obj");
    ASSERT_EQ(run("--load in.obj --out again.obj").status, 0);
    EXPECT_EQ(slurp(dir / "again.obj"), slurp(dir / "in.obj"));
}

TEST_F(Runner, FacesWithoutSmoothingLinesGetGroupOne) {
    write("plain.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    ASSERT_EQ(run("--load plain.obj --out o.obj").status, 0);
    EXPECT_EQ(count("o.obj", "s 1"), 1);
}

TEST_F(Runner, BoxSitsOnItsPivot) {
    Result r = run("--box 10,20,30 --evaluate --out box.obj");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("1 nodes, 8 vertices, 12 faces"), std::string::npos) << r.out;
    float zmin = 1e9f, zmax = -1e9f, xmax = -1e9f;
    for (auto& p : points("box.obj"))
        zmin = std::min(zmin, p[2]), zmax = std::max(zmax, p[2]), xmax = std::max(xmax, p[0]);
    EXPECT_EQ(zmin, 0.0f);
    EXPECT_EQ(zmax, 30.0f);
    EXPECT_EQ(xmax, 5.0f);
    EXPECT_EQ(count("box.obj", "vt "), 4);
}

TEST_F(Runner, BombViewportHasTheIconAndACylinderOfTheRange) {
    Result r = run("--create KX_Bmb --set iconType=2 --set range=100 --viewport bomb.obj");
    ASSERT_EQ(r.status, 0) << r.err;
    auto pts = points("bomb.obj");
    ASSERT_FALSE(pts.empty());
    float radius = 0.0f, zmax = 0.0f;
    for (auto& p : pts)
        radius = std::max(radius, std::hypot(p[0], p[1])), zmax = std::max(zmax, p[2]);
    EXPECT_NEAR(radius, 100.0f, 1e-3f);
    EXPECT_NEAR(zmax, 50.0f, 1e-3f);
    EXPECT_EQ(count("bomb.obj", "l "), static_cast<int>(pts.size()) / 2);
}

TEST_F(Runner, ListsAndPressesThroughTheRollout) {
    Result r = run("--create KX_Bmb --press 1008 --list");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("iconType int 2 0..2\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("angle angle 360 5..360\n"), std::string::npos) << r.out;
    // A click on a control that is not visible is refused.
    r = run("--create KX_Bmb --press showIcon");
    EXPECT_EQ(r.status, 1);
}

TEST_F(Runner, TraceShapeComesOutAsClosedPolylines) {
    // Two black squares on white, 16 by 16 pixels.
    std::string image = "P6\n16 16\n255\n";
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            bool black = r >= 2 && r < 6 && ((c >= 2 && c < 6) || (c >= 9 && c < 13));
            image.append(3, black ? '\0' : '\xff');
        }
    write("two.ppm", image);
    // 1141 is the Create Shape button.
    Result r =
        run("--create KX_Trace --set width=16 --set length=16 --set bitmap=two.ppm --set relax=0 "
            "--press 1141 --out traced.obj");
    ASSERT_EQ(r.status, 0) << r.err;
    auto verts = points("traced.obj");
    auto lines = points("traced.obj", "l");
    ASSERT_EQ(lines.size(), 2u);
    // Each outline is one of the squares, four units a side at the trace's world size.
    for (const auto& l : lines) {
        ASSERT_GE(l.size(), 5u);
        EXPECT_EQ(l.front(), l.back()) << "a closed spline comes back to its first vertex";
        float lo[2] = {1e9f, 1e9f}, hi[2] = {-1e9f, -1e9f};
        for (float i : l) {
            ASSERT_GE(i, 1.0f);
            ASSERT_LE(i, float(verts.size()));
            for (int a = 0; a < 2; ++a) {
                lo[a] = std::min(lo[a], verts[size_t(i) - 1][a]);
                hi[a] = std::max(hi[a], verts[size_t(i) - 1][a]);
            }
        }
        EXPECT_NEAR(hi[0] - lo[0], 4.0f, 1e-3f);
        EXPECT_NEAR(hi[1] - lo[1], 4.0f, 1e-3f);
    }
}

TEST_F(Runner, GizmoStepDragsTheSubObject) {
    Result r = run("--box 10,10,10 --modify kxCracksMod --viewport still.obj");
    ASSERT_EQ(r.status, 0) << r.err;
    r = run("--box 10,10,10 --modify kxCracksMod --gizmo 1:move=2,0,3 --viewport moved.obj");
    ASSERT_EQ(r.status, 0) << r.err;
    auto still = points("still.obj"), moved = points("moved.obj");
    ASSERT_EQ(still.size(), moved.size());
    ASSERT_FALSE(still.empty());
    for (size_t i = 0; i < still.size(); ++i) {
        EXPECT_FLOAT_EQ(moved[i][0], still[i][0] + 2.0f);
        EXPECT_FLOAT_EQ(moved[i][1], still[i][1]);
        EXPECT_FLOAT_EQ(moved[i][2], still[i][2] + 3.0f);
    }
    EXPECT_EQ(run("--box 10,10,10 --modify kxCracksMod --gizmo 7:move=1,0,0").status, 1);
    EXPECT_EQ(run("--box 10,10,10 --modify kxCracksMod --gizmo 1:twist=1,0,0").status, 1);
}

// A turn of the tetrahedral lattice's gizmo builds the grid turned, also when a grid was built
// before the turn: the step turns it in the rotate mode, as a user's drag does.
TEST_F(Runner, GizmoStepTurnsTheTetrahedralGrid) {
    const std::string tetra =
        "--box 100,100,100 --modify KalvexShatter --set fragment_type=0 --set fragment_go=1 ";
    const std::string turn = "--gizmo lattice:rotate=0,0,30 ";
    ASSERT_EQ(run(tetra + "--evaluate --out still.obj").status, 0);
    ASSERT_EQ(run(tetra + turn + "--evaluate --out turned.obj").status, 0);
    ASSERT_EQ(run(tetra + "--evaluate " + turn + "--evaluate --out later.obj").status, 0);
    EXPECT_NE(points("still.obj"), points("turned.obj"));
    EXPECT_EQ(points("later.obj"), points("turned.obj"));
}

// Without steps the host shatters a box and says which steps it ran, so that they can be
// changed; a failed run writes nothing.
TEST_F(Runner, WithoutStepsItShattersABoxAndPrintsTheSteps) {
    Result r = run("");
    EXPECT_NE(r.out.find("kalvex-host --box 100,100,100 --modify KalvexShatter"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("--out pieces.obj"), std::string::npos) << r.out;
    EXPECT_EQ(r.status == 0, fs::exists(dir / "pieces.obj")) << r.err;
}

// The vertex indices of every face of an OBJ text, whatever else each corner names.
std::vector<std::vector<int>> faceCorners(const std::string& text) {
    std::vector<std::vector<int>> faces;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        std::string key, corner;
        l >> key;
        if (key != "f")
            continue;
        faces.emplace_back();
        while (l >> corner)
            faces.back().push_back(std::stoi(corner.substr(0, corner.find('/'))));
    }
    return faces;
}

// Every edge is used as often in one direction as in the other.
bool isClosed(const std::vector<std::vector<int>>& faces) {
    std::map<std::pair<int, int>, int> uses;
    for (const auto& f : faces)
        for (size_t k = 0; k < f.size(); ++k)
            ++uses[{f[k], f[(k + 1) % f.size()]}];
    for (const auto& [edge, n] : uses) {
        auto back = uses.find({edge.second, edge.first});
        if (back == uses.end() || back->second != n)
            return false;
    }
    return true;
}

TEST_F(Runner, CracksTakeTheInnerWallsOutOfAFractureAgain) {
    const std::string fracture =
        "--box 100,100,100 --modify KalvexShatter --set fragment_type=1 --set fragment_go=1";
    Result r = run(fracture + " --out pieces.obj");
    ASSERT_EQ(r.status, 0) << r.err;
    r = run(fracture + " --modify kxCracksMod --set weld=1 --out healed.obj");
    ASSERT_EQ(r.status, 0) << r.err;
    r = run(fracture + " --modify kxCracksMod --set weld=1 --set radius=30 --out cracked.obj");
    ASSERT_EQ(r.status, 0) << r.err;
    const auto pieces = faceCorners(slurp(dir / "pieces.obj")),
               healed = faceCorners(slurp(dir / "healed.obj")),
               cracked = faceCorners(slurp(dir / "cracked.obj"));
    ASSERT_FALSE(healed.empty());
    EXPECT_TRUE(isClosed(pieces));
    EXPECT_LT(healed.size(), pieces.size());
    // Walls beyond the radius stay as cracks around the centre.
    EXPECT_GT(cracked.size(), healed.size());
    EXPECT_LT(cracked.size(), pieces.size());
    EXPECT_TRUE(isClosed(healed));
    EXPECT_TRUE(isClosed(cracked));
}

TEST_F(Runner, BadInputFailsWithOneLineAndLeavesOutputAlone) {
    write("bad-number.obj", "v 0 0 0\nv 1 x 0\nv 0 1 0\nf 1 2 3\n");
    write("not-finite.obj", "v 0 0 0\nv 1 nan 0\nv 0 1 0\nf 1 2 3\n");
    write("out-of-range.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n");
    write("truncated.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2");
    write("empty.obj", "");
    struct Case {
        const char* args;
        int status;
    };
    const Case cases[] = {
        {"--load missing.obj --out keep.obj", 1},
        {"--load bad-number.obj --out keep.obj", 1},
        {"--load not-finite.obj --out keep.obj", 1},
        {"--load out-of-range.obj --out keep.obj", 1},
        {"--load truncated.obj --out keep.obj", 1},
        {"--load empty.obj --out keep.obj", 1},
        {"--create NoSuchClass --out keep.obj", 1},
        {"--create KX_Bmb --set nosuch=1 --out keep.obj", 1},
        {"--create KX_Bmb --set range=-1 --out keep.obj", 1},
        {"--create KX_Bmb --set range=inf --out keep.obj", 1},
        {"--create KX_Bmb --set iconType=1.5 --out keep.obj", 1},
        {"--create KX_Bmb --set angle=2 --out keep.obj", 1},
        {"--box 1,2 --out keep.obj", 1},
        {"--set range=5 --out keep.obj", 1},
        {"--frobnicate --out keep.obj", 2},
        {"--load", 2},
    };
    for (const Case& c : cases) {
        write("keep.obj", "earlier\n");
        Result r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.args << ": " << r.err;
        EXPECT_EQ(slurp(dir / "keep.obj"), "earlier\n") << c.args;
    }
    // An output file that cannot be written leaves no partial file behind.
    Result r = run("--box 1,1,1 --out no/such/folder/x.obj");
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(dir / "no"));
}

// A fracture that fails ends with the prompt's reason, and writes nothing.
TEST_F(Runner, AFailedFractureExitsWithOneAndWritesNothing) {
    write("line.obj", "v 0 0 0\nv 1 0 0\nv 2 0 0\nf 1 2 3\n");
    struct Case {
        const char* args;
        const char* reason;
    };
    const Case cases[] = {
        {"--box 10,10,10 --modify KalvexShatter --set max_tet_amount=1000 --set fragment_go=1",
         "Fragment is canceled. Increase Limit"},
        {"--load line.obj --modify KalvexShatter --set fragment_go=1",
         "PreShatter: Input mesh invalid"},
    };
    for (const Case& c : cases) {
        write("keep.obj", "earlier\n");
        Result r = run(std::string(c.args) + " --out keep.obj");
        EXPECT_EQ(r.status, 1) << c.args << ": " << r.err;
        // Progress may come first; the last line gives the reason.
        std::string last = "kalvex-host: " + std::string(c.reason) + "\n";
        EXPECT_TRUE(r.err.ends_with(last)) << c.args << ": " << r.err;
        EXPECT_EQ(slurp(dir / "keep.obj"), "earlier\n") << c.args;
    }
}

// Ctrl+C is the terminal's Esc: pressed while the fracture slices, it cancels the run, which
// then fails like any other and writes nothing.
TEST_F(Runner, InterruptingAFractureCancelsItAndWritesNothing) {
    write("keep.obj", "earlier\n");
    fs::path exe = hostProgram();
    // Many cells, so that the slicing is still under way when the key arrives however fast the
    // machine or however late the key.
    std::string args =
        "--box 100,100,100 --modify KalvexShatter --set fragment_type=1 "
        "--set voronoi_irr_num=40000 --set fragment_go=1 --out keep.obj";
    std::string script = "cd '" + dir.string() + "' && ('" + exe.string() + "' " + args +
                         " >out.txt 2>err.txt </dev/null & pid=$!; "
                         "while ! grep -q 'Fragment process' err.txt 2>/dev/null; do "
                         "kill -0 $pid 2>/dev/null || break; sleep 0.02; done; "
                         "kill -INT $pid; wait $pid; echo $? >status.txt)";
    ASSERT_EQ(std::system(script.c_str()), 0);
    std::string err = slurp(dir / "err.txt");
    EXPECT_EQ(std::stoi(slurp(dir / "status.txt")), 1) << err;
    EXPECT_TRUE(err.ends_with("kalvex-host: The Fragment process aborted\n")) << err;
    EXPECT_EQ(slurp(dir / "keep.obj"), "earlier\n");
}

// The fracture writes the same bytes on one thread as on all of them; the limit must be a
// positive count.
TEST_F(Runner, OneThreadAndAllThreadsWriteTheSameBytes) {
    const std::string fracture =
        "--box 100,100,100 --modify KalvexShatter --set fragment_type=1 --set "
        "voronoi_irr_num=300 --set fragment_go=1";
    Result r = run("--threads 1 " + fracture + " --out one.obj");
    ASSERT_EQ(r.status, 0) << r.err;
    r = run(fracture + " --out all.obj");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(count("all.obj", "f "), 1000);
    EXPECT_EQ(slurp(dir / "one.obj"), slurp(dir / "all.obj"));
    for (const char* bad : {"0", "-2", "many"})
        EXPECT_EQ(run(std::string("--threads ") + bad + " --box 1,1,1").status, 2) << bad;
}
