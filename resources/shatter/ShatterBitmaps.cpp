/*
 * Draws the button pictures in memory and offers them as a list of bitmaps. Strip holds one
 * picture with its mask, as a row of equal cells, and each ...Strip function paints the states or
 * choices of one button set into it, backgrounds first and strokes on top. ShatterBitmaps builds
 * all strips on its first call, pairs each with its image and mask ids, and returns the same list
 * from then on.
 */
#include "resources/shatter/ShatterBitmaps.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

// The button pictures of the modifier's rollouts, drawn with a few strokes into strips of
// equal cells.
namespace shatter_res {
namespace {

// These two are mask values, the rest are picture colours: a mask starts out as kShown, and only
// cut corners become kHidden.
constexpr uint32_t kShown = 0x000000;
constexpr uint32_t kHidden = 0xFFFFFF;
constexpr uint32_t kFace = 0x5A5A5A;
constexpr uint32_t kPressed = 0x2D2D2D;
constexpr uint32_t kInk = 0xE0E0E0;
constexpr uint32_t kAccent = 0xFF6000;
constexpr uint32_t kGreyInk = 0x8C8C8C;

// Pixels are stored row by row across the whole strip, not cell by cell, so pixel x, y of cell c
// is at y * w * n + c * w + x. With four cells of 22 by 22, point 5, 10 of cell 2 is at 10 * 88 +
// 44 + 5 = 929.
class Strip {
public:
    Strip(int cellW, int cellH, int cells)
        : w_(cellW),
          h_(cellH),
          n_(cells),
          img_(static_cast<size_t>(cellW) * cells * cellH, kFace),
          mask_(img_.size(), kShown) {}

    // Paints inside cell c; points outside the cell are dropped.
    void dot(int c, int x, int y, uint32_t color) {
        // Without the test on x, a point just past the right edge would land in the neighbouring
        // cell. The other strokes draw through here and may therefore run over the edge.
        if (x < 0 || y < 0 || x >= w_ || y >= h_ || c < 0 || c >= n_)
            return;
        img_[static_cast<size_t>(y) * w_ * n_ + c * w_ + x] = color;
    }
    void fill(int c, uint32_t color) { box(c, 0, 0, w_ - 1, h_ - 1, color, true); }
    // Both corners are included: 4, 3 to 13, 12 is 10 by 10 pixels. If a second corner lies before
    // the first, nothing is drawn.
    void box(int c, int x0, int y0, int x1, int y1, uint32_t color, bool solid = false) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (solid || x == x0 || x == x1 || y == y0 || y == y1)
                    dot(c, x, y, color);
    }
    void line(int c, int x0, int y0, int x1, int y1, uint32_t color) {
        // One step per pixel along the longer axis leaves no gaps. From 6, 7 to 8, 10 there are 3
        // steps, giving 6, 7 then 7, 8 then 7, 9 then 8, 10.
        int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int i = 0; i <= steps; ++i) {
            // Equal end points give zero steps; the fixed 0 avoids dividing by zero and one dot is
            // drawn.
            float s = steps ? static_cast<float>(i) / static_cast<float>(steps) : 0.0f;
            dot(c, static_cast<int>(std::lround(x0 + (x1 - x0) * s)),
                static_cast<int>(std::lround(y0 + (y1 - y0) * s)), color);
        }
    }
    void ring(int c, float cx, float cy, float r, uint32_t color) {
        // The number of dots is fixed, so their spacing grows with the radius: about 0.7 pixels at
        // radius 7, but over one pixel beyond about 10, where gaps would start to show.
        for (int a = 0; a < 64; ++a) {
            float t = static_cast<float>(a) * 6.2831853f / 64.0f;
            dot(c, static_cast<int>(std::lround(cx + r * std::cos(t))),
                static_cast<int>(std::lround(cy + r * std::sin(t))), color);
        }
    }
    // Rounds the cell's corners off in the mask.
    void roundCorners(int c) {
        // Writes to the mask without the range test in dot, so c must be a valid cell. One pixel
        // goes from each corner.
        for (auto [x, y] : {std::pair{0, 0}, {w_ - 1, 0}, {0, h_ - 1}, {w_ - 1, h_ - 1}})
            mask_[static_cast<size_t>(y) * w_ * n_ + c * w_ + x] = kHidden;
    }
    // Every cell filled with the colour backdrop(c) gives it and rounded off as a button is.
    template <class Backdrop>
    void buttonFaces(Backdrop backdrop) {
        for (int c = 0; c < n_; ++c) {
            // Fills the entire cell, so this has to come before any stroke.
            fill(c, backdrop(c));
            roundCorners(c);
        }
    }
    int width() const { return w_ * n_; }
    int height() const { return h_; }
    const std::vector<uint32_t>& image() const { return img_; }
    const std::vector<uint32_t>& mask() const { return mask_; }

private:
    int w_, h_, n_;
    // img_ must stay declared before mask_: members are initialised in declaration order and the
    // mask takes its size from the image.
    std::vector<uint32_t> img_, mask_;
};

// Out, in, disabled: an empty box, a ticked one, a grey one.
Strip checkStrip() {
    Strip s(54, 16, 3);
    s.buttonFaces([](int c) { return c == 1 ? kPressed : kFace; });
    // The box takes only the left part of the 54 wide cell; the rest keeps the plain background.
    for (int c = 0; c < 3; ++c)
        s.box(c, 4, 3, 13, 12, c == 2 ? kGreyInk : kInk);
    // Both strokes of the tick belong to cell 1 and meet at 8, 10, inside the outline of the box.
    s.line(1, 6, 7, 8, 10, kAccent);
    s.line(1, 8, 10, 12, 4, kAccent);
    return s;
}

// Interactive update off and on, then the lock open and shut.
Strip switchStrip() {
    Strip s(22, 22, 4);
    // Odd cells are the pressed ones here; the fragment and tetra strips have it the other way
    // round, with even cells pressed.
    s.buttonFaces([](int c) { return c % 2 ? kPressed : kFace; });
    for (int c : {0, 1}) {
        s.line(c, 6, 16, 11, 5, c ? kAccent : kInk);
        s.line(c, 11, 5, 16, 16, c ? kAccent : kInk);
    }
    for (int c : {2, 3}) {
        s.box(c, 5, 10, 16, 17, kInk, true);
        // The body spans 5 to 16, so 10.5 centres the closed shackle over it, while 14 shifts the
        // open one to the right. The ring's lower part runs into the body, which has the same ink.
        s.ring(c, c == 2 ? 14.0f : 10.5f, 9.0f, 3.5f, kInk);
    }
    return s;
}

// The tetrahedron pressed and not, then the point cloud pressed and not.
Strip fragmentStrip() {
    Strip s(44, 44, 4);
    s.buttonFaces([](int c) { return c % 2 ? kFace : kPressed; });
    for (int c : {0, 1}) {
        // Cell 0 is the pressed one and gets the accent colour.
        uint32_t ink = c ? kInk : kAccent;
        s.line(c, 8, 34, 36, 34, ink);
        s.line(c, 8, 34, 22, 8, ink);
        s.line(c, 36, 34, 22, 8, ink);
        s.line(c, 22, 8, 26, 26, ink);
        s.line(c, 8, 34, 26, 26, ink);
        s.line(c, 36, 34, 26, 26, ink);
    }
    const int seeds[][2] = {{10, 12}, {30, 9}, {20, 22}, {34, 30}, {12, 33}, {26, 16}};
    // Each seed becomes a solid block of 3 by 3 pixels around its point.
    for (int c : {2, 3})
        for (auto [x, y] : seeds)
            s.box(c, x - 1, y - 1, x + 1, y + 1, c == 3 ? kInk : kAccent, true);
    return s;
}

// The point sources: random, custom, radial, object.
Strip voronoiStrip() {
    Strip s(22, 22, 4);
    // All four cells share one background, as they stand for different choices and not for pressed
    // states.
    s.buttonFaces([](int) { return kFace; });
    for (auto [x, y] : {std::pair{5, 6}, {15, 4}, {10, 11}, {17, 15}, {6, 17}})
        s.box(0, x, y, x + 1, y + 1, kInk, true);
    s.line(1, 5, 11, 17, 11, kInk);
    s.line(1, 11, 5, 11, 17, kInk);
    s.box(1, 9, 9, 13, 13, kAccent);
    s.ring(2, 11.0f, 11.0f, 3.0f, kInk);
    s.ring(2, 11.0f, 11.0f, 7.0f, kInk);
    // The front face of a box; the lines below add its top and right side by shifting corners 4 to
    // the right and 4 up.
    s.box(3, 5, 8, 14, 17, kInk);
    s.line(3, 5, 8, 9, 4, kInk);
    s.line(3, 14, 8, 18, 4, kInk);
    s.line(3, 9, 4, 18, 4, kInk);
    s.line(3, 18, 4, 18, 13, kInk);
    s.line(3, 14, 17, 18, 13, kInk);
    return s;
}

// Tetrahedra pressed and not, then bricks pressed and not.
Strip tetraStrip() {
    Strip s(22, 22, 4);
    s.buttonFaces([](int c) { return c % 2 ? kFace : kPressed; });
    for (int c : {0, 1}) {
        uint32_t ink = c ? kInk : kAccent;
        s.line(c, 4, 17, 18, 17, ink);
        s.line(c, 4, 17, 11, 4, ink);
        s.line(c, 18, 17, 11, 4, ink);
    }
    for (int c : {2, 3}) {
        uint32_t ink = c == 3 ? kInk : kAccent;
        s.box(c, 3, 5, 18, 16, ink);
        // Splits the wall into two courses. The upper has one joint at 10, the lower two at 7 and
        // 14, so the joints are staggered.
        s.line(c, 3, 11, 18, 11, ink);
        s.line(c, 10, 5, 10, 11, ink);
        s.line(c, 7, 11, 7, 16, ink);
        s.line(c, 14, 11, 14, 16, ink);
    }
    return s;
}

// Geometry, particle system, shape.
Strip objectKindStrip() {
    Strip s(16, 16, 3);
    // Filled directly instead of through buttonFaces, so the corners are not cut and the mask
    // shows the full cell.
    for (int c = 0; c < 3; ++c)
        s.fill(c, kFace);
    s.box(0, 3, 5, 11, 13, kInk);
    s.line(0, 3, 5, 6, 2, kInk);
    s.line(0, 11, 5, 14, 2, kInk);
    s.line(0, 6, 2, 14, 2, kInk);
    s.line(0, 14, 2, 14, 10, kInk);
    for (auto [x, y] : {std::pair{3, 4}, {9, 3}, {6, 8}, {12, 9}, {4, 12}, {10, 13}})
        s.dot(1, x, y, kInk);
    s.line(2, 2, 12, 6, 4, kInk);
    s.line(2, 6, 4, 10, 12, kInk);
    s.line(2, 10, 12, 14, 4, kInk);
    return s;
}

// Keeps a strip together with the ids its picture and its mask are published under.
struct Drawn {
    int imageId, maskId;
    Strip strip;
};

}  // namespace

std::span<const res::Bitmap> ShatterBitmaps() {
    // Built once, on the first call, and kept until the program ends; the list below reads from
    // it, so it has to come first.
    static const std::vector<Drawn> drawn = [] {
        std::vector<Drawn> d;
        d.push_back({IDB_CHECK, IDB_CHECK_MASK, checkStrip()});
        d.push_back({IDB_SWITCH, IDB_SWITCH_MASK, switchStrip()});
        d.push_back({IDB_FRAGMENT, IDB_FRAGMENT_MASK, fragmentStrip()});
        d.push_back({IDB_VORONOI, IDB_VORONOI_MASK, voronoiStrip()});
        d.push_back({IDB_TETRA, IDB_TETRA_MASK, tetraStrip()});
        d.push_back({IDB_OBJECT_KIND, IDB_OBJECT_KIND_MASK, objectKindStrip()});
        return d;
    }();
    static const std::vector<res::Bitmap> bitmaps = [] {
        std::vector<res::Bitmap> b;
        // Taken by reference, so the pixels passed on are those held in drawn and not those of a
        // copy that ends with each turn of the loop.
        for (const Drawn& d : drawn) {
            // Each strip yields two entries of equal size, picture then mask, so six strips give
            // twelve bitmaps.
            b.push_back({d.imageId, d.strip.width(), d.strip.height(), d.strip.image()});
            b.push_back({d.maskId, d.strip.width(), d.strip.height(), d.strip.mask()});
        }
        return b;
    }();
    // The span refers to the static list, so callers can keep it without owning anything.
    return bitmaps;
}

}  // namespace shatter_res
