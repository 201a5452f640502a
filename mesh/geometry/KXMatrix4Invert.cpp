#include <cmath>
#include <iostream>
#include <utility>

#include "mesh/geometry/KXMatrix4.h"

namespace Kalvex {

namespace {

constexpr int kN = 4;
constexpr const char* kSingularMessage = "Matrix singular in solver.";

// LU decomposition with partial pivoting, in double so that float matrices of any finite size
// keep their precision. A pivot that is exactly 0 (or not finite, as for a matrix holding an
// infinity or a NaN) means there is no inverse to give.
struct LUFactors {
    double lu[kN][kN];
    int perm[kN];

    bool factor(const KXMatrix4& m) {
        for (int r = 0; r < kN; ++r) {
            perm[r] = r;
            for (int c = 0; c < kN; ++c)
                lu[r][c] = m.at(r, c);
        }
        for (int k = 0; k < kN; ++k) {
            int pivot = k;
            for (int r = k + 1; r < kN; ++r)
                if (std::fabs(lu[r][k]) > std::fabs(lu[pivot][k]))
                    pivot = r;
            if (lu[pivot][k] == 0.0 || !std::isfinite(lu[pivot][k]))
                return false;
            if (pivot != k) {
                std::swap(lu[pivot], lu[k]);
                std::swap(perm[pivot], perm[k]);
            }
            for (int r = k + 1; r < kN; ++r) {
                double f = lu[r][k] /= lu[k][k];
                for (int c = k + 1; c < kN; ++c)
                    lu[r][c] -= f * lu[k][c];
            }
        }
        return true;
    }

    // Column c of the inverse: solves L U x = P e_c.
    void solveUnitColumn(int col, double x[kN]) const {
        for (int r = 0; r < kN; ++r) {
            double sum = perm[r] == col ? 1.0 : 0.0;
            for (int k = 0; k < r; ++k)
                sum -= lu[r][k] * x[k];
            x[r] = sum;
        }
        for (int r = kN - 1; r >= 0; --r) {
            double sum = x[r];
            for (int k = r + 1; k < kN; ++k)
                sum -= lu[r][k] * x[k];
            x[r] = sum / lu[r][r];
        }
    }
};

}  // namespace

bool KXMatrix4::invert() {
    LUFactors f;
    if (!f.factor(*this)) {
        std::cout << kSingularMessage << std::endl;
        return false;
    }
    for (int c = 0; c < kN; ++c) {
        double x[kN];
        f.solveUnitColumn(c, x);
        for (int r = 0; r < kN; ++r)
            m_[r][c] = static_cast<float>(x[r]);
    }
    return true;
}

KXMatrix4 inverse(const KXMatrix4& m) {
    KXMatrix4 out(m);
    out.invert();
    return out;
}

}  // namespace Kalvex
