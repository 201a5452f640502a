#pragma once

#include <vector>

#include "host/scene/Interface.h"
#include "host/ui/ImageList.h"

class KalvexShatter;

// The Lattice rollout shows the controls of the lattice kind chosen on its three type
// toolbars, hides the others, and grows or shrinks to what it shows.
class LatticeLayout {
public:
    explicit LatticeLayout(KalvexShatter* mod) : mod_(mod) {}
    // Builds the toolbars of a new dialog, with their images from images, and lays it out.
    void Init(HWND dialog, std::vector<HIMAGELIST>& images);
    // A click on a type button: true when it was one.
    bool Clicked(HWND dialog, int id, TimeValue t);
    // Lays the dialog out again when a type changed through the toolbars.
    void Update(HWND dialog);

    // A control's place in the dialog, as the dialog opened.
    struct Rect {
        int id;
        int x, y, width, height;
    };
    // A group of controls shown together, and the groups within it.
    struct Node {
        std::vector<Node> children;
        std::vector<Rect> rects;
        int show = 0;
    };

private:
    void build(HWND dialog);
    void recomputeShown(int fragment, int tetra, int voronoi);
    void apply(HWND dialog, const Node& node);

    KalvexShatter* mod_;
    Node root_;
    bool current_ = false;
};
