#include "shatter/lattice/Lattice.h"

namespace Kalvex::Shatter {

// A density cell is skewed so that its twelve corners tile space; a cube cell is not.
KXPoint3 Lattice::gridToLocal(float a, float b, float c, const KXMatrix4& m,
                              const KXPoint3& width) const {
    KXPoint3 g(0.0f);
    if (subtype == kTetraCubes)
        g = KXPoint3(a, b, c);
    else if (subtype == kTetraDensity)
        g = KXPoint3(0.8f * a, 0.8f * b - 0.2f * a - 0.2f * c, (140.0f * c - 70.0f * a) / 245.0f);
    return m.pointTransform(g * width);
}

}  // namespace Kalvex::Shatter
