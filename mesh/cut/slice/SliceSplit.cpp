#include "mesh/cut/slice/SliceSplit.h"

namespace Kalvex::slicing {

namespace {

// Indexed by the mask of split sides. With two split sides the test corner is the first corner
// of the unsplit side, whose side keeps the quadrilateral; with one it is the first corner of the
// split side, and the opposite corner lies on the plane.
const SplitCase kCases[8] = {
    {},
    // side 0 only
    {0,
     1,
     {{{kC0, kM0, kC2}, {kOrig0, kCut, kOrig2}}},
     1,
     {{{kM0, kC1, kC2}, {kOrig0, kOrig1, kCut}}}},
    // side 1 only
    {1,
     1,
     {{{kC0, kC1, kM1}, {kOrig0, kOrig1, kCut}}},
     1,
     {{{kM1, kC2, kC0}, {kOrig1, kOrig2, kCut}}}},
    // sides 0 and 1: the lone corner is C1
    {2,
     2,
     {{{kM1, kC2, kM0}, {kOrig1, kDiag, kCut}}, {{kM0, kC2, kC0}, {kDiag, kOrig2, kOrig0}}},
     1,
     {{{kC1, kM1, kM0}, {kOrig1, kCut, kOrig0}}}},
    // side 2 only
    {2,
     1,
     {{{kM2, kC1, kC2}, {kCut, kOrig1, kOrig2}}},
     1,
     {{{kC0, kC1, kM2}, {kOrig0, kCut, kOrig2}}}},
    // sides 0 and 2: the lone corner is C0
    {1,
     2,
     {{{kM0, kC2, kM2}, {kDiag, kOrig2, kCut}}, {{kM0, kC1, kC2}, {kOrig0, kOrig1, kDiag}}},
     1,
     {{{kC0, kM0, kM2}, {kOrig0, kCut, kOrig2}}}},
    // sides 1 and 2: the lone corner is C2
    {0,
     2,
     {{{kC0, kC1, kM1}, {kOrig0, kOrig1, kDiag}}, {{kC0, kM1, kM2}, {kDiag, kCut, kOrig2}}},
     1,
     {{{kM2, kM1, kC2}, {kCut, kOrig1, kOrig2}}}},
    {},
};

}  // namespace

const SplitCase* findSplitCase(SplitMask mask) {
    return (mask == 0 || mask >= 7) ? nullptr : &kCases[mask];
}

}  // namespace Kalvex::slicing
