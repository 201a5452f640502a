#include "shatter/clusters/ClusterParams.h"

namespace Kalvex::Shatter {

// No clustering kind keeps settings yet; each kind adds its case here as it is built.
std::unique_ptr<ClusterParams> makeClusterParams(int /*kind*/) {
    return nullptr;
}

}  // namespace Kalvex::Shatter
