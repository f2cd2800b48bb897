/*
 * Forwards the image swap to the skeleton, adding a null check that reports failure as false.
 */
#include "Core/SetSlotTexture.h"

#include "engine/spine/SkeletonAnimation.h"

bool SetSlotTexture(eng::SkeletonAnimation* skeleton, const std::string& slot, const std::string& attachment,
                    const std::string& file) {
    if (!skeleton) return false;
    return skeleton->setAttachmentImage(slot, attachment, file);
}
