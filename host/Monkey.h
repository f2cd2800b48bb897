#pragma once
// Random input for the host: the widgets a touch can reach, and the monkey that plays random
// events from the run's seed.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

namespace host {

// A widget a touch can reach now: touch-enabled, enabled and visible, in a running tree.
struct TouchSpot {
    std::string name;
    eng::Rect world;  // its bounds in design points (y up)
};

// The touch spots of `root`'s tree, depth first in child order.
std::vector<TouchSpot> touchSpots(eng::Node* root);

}  // namespace host
