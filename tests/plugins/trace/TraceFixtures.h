#pragma once

#include <functional>
#include <map>
#include <utility>

#include <gtest/gtest.h>

#include "host/bitmap/Bitmap.h"
#include "host/mesh/Mesh.h"
#include "plugins/trace/build/TracePipeline.h"

namespace trace_test {

// A picture by a rule: true pixels are black (the default interior colour), the rest white.
using Picture = std::function<bool(int column, int row)>;

inline Bitmap* makeBitmap(int w, int h, const Picture& black) {
    BitmapInfo info;
    info.SetWidth(w);
    info.SetHeight(h);
    info.SetType(BMM_TRUE_64);
    Bitmap* bm = TheManager->Create(&info);
    std::vector<BMM_Color_64> row(static_cast<size_t>(w));
    for (int r = 0; r < h; ++r) {
        for (int c = 0; c < w; ++c) {
            uint16_t v = black(c, r) ? 0 : 65535;
            row[c] = {v, v, v, 65535};
        }
        bm->PutPixels(0, r, w, row.data());
    }
    return bm;
}

// Hands the pipeline a fixed bitmap, or none.
class FixedSource : public trace::TraceSourceProvider {
public:
    explicit FixedSource(Bitmap* bm = nullptr) : bm_(bm) {}
    Bitmap* acquire(const trace::TraceSettings&, std::unique_ptr<BitmapInfo>& desc) override {
        ++acquired;
        if (bm_)
            desc = std::make_unique<BitmapInfo>(bm_->Storage());
        return bm_;
    }
    int acquired = 0;

private:
    Bitmap* bm_;
};

// Esc that goes down after a number of polls.
class EscAfter : public trace::TraceProgress {
public:
    explicit EscAfter(long polls) : left_(polls) {}

protected:
    bool escapePressed() override { return left_-- <= 0; }

private:
    long left_;
};

// Every directed edge is matched by as many running the other way. Pixels of one region that
// touch at a corner stay joined there, so an edge may be used by four faces.
inline void expectClosed(const Mesh& m) {
    std::map<std::pair<uint32_t, uint32_t>, int> directed;
    for (const Face& f : m.faces)
        for (int c = 0; c < 3; ++c)
            ++directed[{f.v[c], f.v[(c + 1) % 3]}];
    int bad = 0;
    for (const auto& [edge, count] : directed) {
        auto back = directed.find({edge.second, edge.first});
        if (back == directed.end() || back->second != count)
            ++bad;
    }
    EXPECT_EQ(bad, 0) << "edges without as many opposite partners";
}

inline double volume(const Mesh& m) {
    double v = 0.0;
    for (const Face& f : m.faces) {
        const Point3 &a = m.verts[f.v[0]], &b = m.verts[f.v[1]], &c = m.verts[f.v[2]];
        v += (double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) -
              double(a.y) * (double(b.x) * c.z - double(b.z) * c.x) +
              double(a.z) * (double(b.x) * c.y - double(b.y) * c.x)) /
             6.0;
    }
    return v;
}

// Area of the faces of one material, seen from +z (negative for faces looking down).
// Signed area of a face seen from above (+z).
inline double faceArea(const Mesh& m, const Face& f) {
    const Point3 &a = m.verts[f.v[0]], &b = m.verts[f.v[1]], &c = m.verts[f.v[2]];
    return 0.5 *
           ((double(b.x) - a.x) * (double(c.y) - a.y) - (double(b.y) - a.y) * (double(c.x) - a.x));
}

inline double area(const Mesh& m, int id) {
    double s = 0.0;
    for (const Face& f : m.faces)
        if (f.getMatID() == id)
            s += faceArea(m, f);
    return s;
}

// Faces of a front material that do not face up: turned over or without area.
inline int frontFacesTurned(const Mesh& m, int id) {
    int n = 0;
    for (const Face& f : m.faces)
        n += f.getMatID() == id && faceArea(m, f) <= 0.0;
    return n;
}

}  // namespace trace_test
