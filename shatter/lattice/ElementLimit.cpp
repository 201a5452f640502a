/*
 * Throws when an element count exceeds the limit's bound; a count equal to it passes.
 */
#include "shatter/lattice/ElementLimit.h"

#include "shatter/api/KXExceptions.h"

namespace Kalvex::Shatter {

void checkElementLimit(int64_t count, const ElementLimit& limit) {
    if (count > limit.bound())
        throw ElementsRestrictException(kMsgIncreaseLimit);
}

}  // namespace Kalvex::Shatter
