#pragma once
// Swapping one image on a skeleton: one named attachment of one slot draws a whole image file
// instead of its atlas region (the horse body shows its equipment this way).
//
// The attachment is looked up in the skeleton's current skin, then its default skin. A region
// or mesh attachment then draws the whole image stretched over the area its old region
// covered, for the rest of the node's life (also when shown again later). The image is loaded
// through the texture cache first (the same file gives the same texture), even when the slot
// or attachment is unknown; other attachment kinds are left as they are. Game thread only.

#include <string>

namespace eng {
class SkeletonAnimation;
}

// True when an attachment now draws the image; false (nothing changed) for a null skeleton,
// an unknown slot or attachment, or an attachment that draws no image.
bool SetSlotTexture(eng::SkeletonAnimation* skeleton, const std::string& slot, const std::string& attachment,
                    const std::string& file);
