/*
 * Holds the one View that callers share, built on first use.
 */
#include "engine/View.h"

namespace engine {
View& View::Get() {
    static View view;
    return view;
}
}  // namespace engine
