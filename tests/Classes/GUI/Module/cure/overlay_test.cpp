// The care targets of the cleaning and health overlays lie on the horse: each on the body part
// it stands for, a spot the skeleton also draws on that spot's own region, for every horse;
// and no two targets of one tool overlap, so a stroke meets them one by one.

#include "cure_fixture.h"

#include <vector>

#include "Entity/HorseItem.h"
#include "GUI/Home/RoleArmature.h"
#include "GUI/Module/ModuleCleaningForm.h"
#include "GUI/Module/ModuleHealthForm.h"

namespace curetest {
namespace {

struct OnPart {
    const char* target;
    const char* slot;  // the skeleton slot whose picture the target must lie on
};

// Cleaning: foam and dirt on the torso, mud on the near hooves, loose hair on the neck and tail.
const OnPart kCleaning[] = {
    {"Img_Bubble_1", "body"}, {"Img_Bubble_2", "body"},   {"Img_Bubble_3", "body"},   {"Img_Bubble_4", "body"},
    {"Img_Water_1", "body"},  {"Img_Dirty_1", "dirty_1"}, {"Img_Dirty_2", "dirty_2"}, {"Img_Dirty_3", "body"},
    {"Img_Mud_1", "mud_1"},   {"Img_Mud_2", "mud_2"},     {"Img_Hair_1", "hair_1"},   {"Img_Hair_2", "tail"},
};
// Health: swellings and leg wounds where the skeleton shows them, the tap panels on the near
// hooves and the muzzle's head.
const OnPart kHealth[] = {
    {"Img_IceLump_1", "wound_1"},
    {"Img_IceLump_2", "wound_2"},
    {"Img_Wound_1", "wound_3"},
    {"Img_Wound_2", "wound_4"},
    {"Img_Wound_3", "body"},
    {"Panel_Foot_1", "leg_wuai_hou_down"},
    {"Panel_Foot_2", "leg_wuai_qian_down"},
    {"Panel_Nose_1", "head"},
};
// Targets of one tool.
const std::vector<std::vector<const char*>> kToolTargets = {
    {"Img_Bubble_1", "Img_Bubble_2", "Img_Bubble_3", "Img_Bubble_4"},
    {"Img_Dirty_1", "Img_Dirty_2", "Img_Dirty_3"},
    {"Img_Mud_1", "Img_Mud_2"},
    {"Img_Hair_1", "Img_Hair_2"},
    {"Img_IceLump_1", "Img_IceLump_2"},
    {"Img_Wound_1", "Img_Wound_2", "Img_Wound_3"},
    {"Panel_Foot_1", "Panel_Foot_2"},
};

class OverlayTest : public CureTest {
protected:
    // Whether the world point lies inside the slot's drawn picture (a region's four corners).
    static bool onSlot(RoleArmature* body, const std::string& slotName, const eng::Vec2& world) {
        eng::Slot* slot = body->findSlot(slotName);
        if (!slot) return false;
        const std::vector<float> v = body->computeSlotVertices(*slot);
        if (v.size() != 8) return false;
        const eng::Vec2 p = body->convertToNodeSpace(world);
        // Convex quad: the point is on the same side of all four edges.
        int sign = 0;
        for (int i = 0; i < 4; ++i) {
            const eng::Vec2 a(v[2 * i], v[2 * i + 1]), b(v[(2 * i + 2) % 8], v[(2 * i + 3) % 8]);
            const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
            const int s = cross > 0 ? 1 : -1;
            if (sign != 0 && s != sign) return false;
            sign = s;
        }
        return true;
    }

    template <class T, size_t N>
    void expectOnHorse(int module, const OnPart (&parts)[N]) {
        for (int horseId : {1, 2, 3, 4}) {
            player()->setHorseID(horseId);
            setCare(0, 0);
            T* m = addModule<T>(module);
            seconds(1.0f);
            RoleArmature* body = m->getRoleArmature();
            ASSERT_TRUE(body && body->getRole());
            ASSERT_EQ(body->getRole()->getItemID(), horseId);
            // The skeleton's own spots, switched off in the modules, drawn for the comparison.
            body->setIsShowDirty(true);
            body->setIsShowWound(true);
            for (const OnPart& part : parts) {
                eng::ui::Widget* target = find(m->getOverlayNode(), part.target);
                ASSERT_NE(target, nullptr) << part.target;
                EXPECT_TRUE(onSlot(body, part.slot, centreOf(target)))
                    << "horse " << horseId << ": " << part.target << " is not on " << part.slot;
            }
            for (const auto& tool : kToolTargets) {
                for (size_t i = 0; i < tool.size(); ++i) {
                    for (size_t j = i + 1; j < tool.size(); ++j) {
                        eng::ui::Widget* a = find(m->getOverlayNode(), tool[i]);
                        eng::ui::Widget* b = find(m->getOverlayNode(), tool[j]);
                        if (!a || !b) continue;  // the other module's
                        EXPECT_FALSE(
                            GTools::getInstance()->toWorldRect(a).intersectsRect(GTools::getInstance()->toWorldRect(b)))
                            << tool[i] << " overlaps " << tool[j];
                    }
                }
            }
        }
    }
};

TEST_F(OverlayTest, CleaningTargetsLieOnTheirPartOfEveryHorse) {
    expectOnHorse<ModuleCleaningForm>(MODULE_ID_CLEANING, kCleaning);
}

TEST_F(OverlayTest, HealthTargetsLieOnTheirPartOfEveryHorse) {
    expectOnHorse<ModuleHealthForm>(MODULE_ID_HEALTH, kHealth);
}

}  // namespace
}  // namespace curetest
