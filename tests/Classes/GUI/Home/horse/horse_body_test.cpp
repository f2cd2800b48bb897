// The horse body as built and dressed: overlay, equipment per slot, shadow, dirt and wound
// spots from the care values, colliders and touch panels.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Classes/GUI/Home/horse/horse_fixture.h"
#include "Core/GTools.h"
#include "Core/JorUtils.h"
#include "Core/NodeUserData.h"
#include "Entity/DirtyConfigItem.h"
#include "Entity/HorseItem.h"
#include "Entity/ItemList.h"
#include "engine/2d/ParticleSystem.h"
#include "engine/base/Log.h"
#include "engine/ui/Layout.h"

namespace {

using horsetest::HorseTest;

// Slots that equipment can draw on. The tests walk this list to prove that slots not expected to
// show are hidden, so a slot left out here would go unchecked. One pair of leggings fills four of
// them.
const std::vector<std::string> kEquipSlots = {
    "reins",
    "saddle",
    "ani_saddle_cloak",
    "stirrup",
    "leggings_wuai_hou",
    "leggings_wuai_qian",
    "leggings_li_qian",
    "leggings_li_hou",
};
// Five dirt slots followed by four wound slots. Unlike equipment, a spot is hidden by clearing the
// slot's attachment, so tests compare attachment names here and not alpha.
const std::vector<std::string> kSpotSlots = {
    "dirty_1", "dirty_2", "mud_1", "mud_2", "hair_1", "wound_1", "wound_2", "wound_3", "wound_4",
};

class HorseBody : public HorseTest {};

TEST_F(HorseBody, BuildsEveryHorseOfTheTableWithItsOverlay) {
    // Opened once around the whole loop, so the log checks at the end cover the building of all
    // four horses.
    eng::ScopedLogCapture log;
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        RoleArmature* body = addBody(id);
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->getRole(), ItemList::getInstance()->getHorseByID(id));
        EXPECT_EQ(body->getStatus(), ROLE_STATUS_NONE);
        // A new body already loops its standing animation although its status is still NONE.
        EXPECT_EQ(animationOn(body), "stand02");
        EXPECT_TRUE(loops(body));
        EXPECT_FLOAT_EQ(body->getMix("jump", "run"), 0.1f);
        // A skeleton that lacks one of these names would still load, so each is looked up by
        // itself.
        for (const char* name : {"stand00", "stand02", "foot", "eat", "run", "jump", "fall", "spirit", "comfortable"}) {
            EXPECT_NE(body->findAnimation(name), nullptr) << name;
        }
        EXPECT_FALSE(body->getIsFall());
        EXPECT_TRUE(body->getIsSkinEnabled());
        EXPECT_TRUE(body->getIsShowDirty());
        EXPECT_TRUE(body->getIsShowWound());
        EXPECT_TRUE(body->getIsShowShadow());
        EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_NONE);
        EXPECT_FALSE(body->isSuperModeEnabeled());
        // create() takes a horse id and sets just the role record. The care values and equipment
        // arrive later through setHorseData.
        EXPECT_EQ(body->getHorseData(), nullptr);
        EXPECT_EQ(body->getHorseShaddow(), nullptr);

        ASSERT_NE(body->getOverlayRoot(), nullptr);
        EXPECT_EQ(body->getOverlayRoot()->getParent(), body);
        EXPECT_EQ(body->getOverlayRoot()->getLocalZOrder(), 1);
        EXPECT_FALSE(overlayWidget(body, "Img_Item_Shield")->isVisible());
        EXPECT_FALSE(overlayWidget(body, "Img_Item_Magnet")->isVisible());
        EXPECT_EQ(eng::ui::findNodeByName(overlayWidget(body, "Img_Item_Magnet"), "Particle_Effect")->getLocalZOrder(),
                  -1);
        EXPECT_FALSE(overlayWidget(body, "Img_Horse")->isVisible());

        eng::ui::ImageView* bubble = body->getDemandBubble();
        ASSERT_NE(bubble, nullptr);
        EXPECT_TRUE(bubble->isTouchEnabled());
        EXPECT_FALSE(bubble->isVisible());
        // The bubble starts hidden in two ways, by visibility and by scale 0, so making it visible
        // is not enough to show it.
        EXPECT_EQ(bubble->getScale(), 0.0f);

        const char* panels[] = {"Panel_Touch_Body", "Panel_Touch_Nose", "Panel_Touch_Foot_1", "Panel_Touch_Foot_2"};
        // The position in the array is also the expected tag: body 0, nose 1, front and back foot
        // panels 2 and 3 by number. Reordering the names changes what is expected.
        for (int tag = 0; tag < 4; ++tag) {
            auto* panel = dynamic_cast<eng::ui::Layout*>(overlayWidget(body, panels[tag]));
            ASSERT_NE(panel, nullptr) << panels[tag];
            EXPECT_EQ(panel->getTag(), tag);
            // Panels start deaf and fully transparent; a screen that wants touches has to switch
            // them on.
            EXPECT_FALSE(panel->isTouchEnabled());
            EXPECT_EQ(panel->getBackGroundColorOpacity(), 0);
        }

        ASSERT_EQ(body->getColliderBlocks().size(), 2u);
        EXPECT_EQ(body->getColliderBlocks()[0]->getName(), "Panel_Collider_Block_1");
        EXPECT_EQ(body->getColliderBlocks()[1]->getName(), "Panel_Collider_Block_2");
        for (eng::ui::Widget* block : body->getColliderBlocks()) {
            // Each block carries its starting position as text in its user data. The jump test
            // below relies on blocks returning to exactly where they began.
            EXPECT_EQ(NodeUserData::getText(block), jor::JorUtils::pointToString(block->getPosition()));
        }

        eng::SkeletonAnimation* effect = body->getSuperEffect();
        ASSERT_NE(effect, nullptr);
        EXPECT_EQ(effect->getParent(), body);
        EXPECT_EQ(effect->getLocalZOrder(), 10);
        // The effect is hidden but already looping "run" on track 0, so showing it needs no
        // further start.
        EXPECT_FALSE(effect->isVisible());
        ASSERT_NE(effect->getCurrent(0), nullptr);
        EXPECT_EQ(effect->getCurrent(0)->getAnimationName(), "run");
        EXPECT_TRUE(effect->getCurrent(0)->getLoop());
    }
    EXPECT_TRUE(log.contains("RoleArmature  _bIsSuperMode==false"));
    // The sample assets load without a missing file.
    EXPECT_FALSE(log.contains("cannot"));
    EXPECT_FALSE(log.contains("missing"));
}

TEST_F(HorseBody, ShieldIconTurnsOnceASecond) {
    RoleArmature* body = addBody();
    eng::Node* icon = eng::ui::Helper::seekWidgetByName(overlayWidget(body, "Img_Item_Shield"), "Img_Icon");
    ASSERT_NE(icon, nullptr);
    float start = icon->getRotation();
    frames(30);
    // Half a turn in 30 frames means 60 frames a second and 6 degrees a frame. The tolerance of 7
    // degrees therefore accepts being one frame early or late, but not two.
    EXPECT_NEAR(icon->getRotation() - start, 180.0f, 7.0f);
}

TEST_F(HorseBody, UnknownHorseOrSkeletonGivesNull) {
    eng::ScopedLogCapture log;
    EXPECT_EQ(RoleArmature::create(99), nullptr);
    EXPECT_TRUE(log.contains("99"));
    // The shared table record is edited in place, because create() is given just an id and finds
    // the skeleton path through the record.
    ItemList::getInstance()->getHorseByID(2)->setJsonFile("skeleton/nope/nope.json");
    EXPECT_EQ(RoleArmature::create(2), nullptr);
}

// ---- equipment ------------------------------------------------------------------------------

struct EquipCase {
    // Shown in the trace, so a failure names the row it came from.
    const char* what;
    // Equipment ids for setEquip1 to setEquip4 in that order; 0 means nothing is fitted there.
    int equip[4];
    // Value for setIsSkinEnabled. When false, the slots stay hidden whatever ids are fitted.
    bool skin;
    // Slots shown (alpha 1); all other equipment slots hidden (alpha 0).
    std::map<std::string, std::string> shown;  // slot -> image its attachment draws
};

TEST_F(HorseBody, EquipmentIsDrawnOnItsSlots) {
    const std::string equip = "imgs/Props/Equip/";
    // In the row {0, 5, 0, 0} saddle 5 draws on "saddle" and "ani_saddle_cloak", and the other six
    // slots must have alpha 0. Saddle 4 has no cloak, so there seven stay hidden. Ids without a
    // record count as nothing fitted.
    const EquipCase cases[] = {
        {"nothing fitted", {0, 0, 0, 0}, true, {}},
        {"reins and stirrups",
         {1, 0, 7, 0},
         true,
         {{"reins", equip + "ani_reins_1.png"}, {"stirrup", equip + "ani_stirrup_1.png"}}},
        {"saddle without a cloak", {0, 4, 0, 0}, true, {{"saddle", equip + "ani_saddle_1.png"}}},
        {"saddle with its cloak",
         {0, 5, 0, 0},
         true,
         {{"saddle", equip + "ani_saddle_2.png"}, {"ani_saddle_cloak", equip + "ani_saddle_cloak_2.png"}}},
        {"leggings on all four legs",
         {0, 0, 0, 11},
         true,
         {{"leggings_wuai_hou", equip + "ani_leggings_2.png"},
          {"leggings_wuai_qian", equip + "ani_leggings_2.png"},
          {"leggings_li_qian", equip + "ani_leggings_2.png"},
          {"leggings_li_hou", equip + "ani_leggings_2.png"}}},
        {"everything, equipment switched off", {3, 6, 9, 12}, false, {}},
        {"ids without a record", {99, 98, 97, 96}, true, {}},
    };
    for (const EquipCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new body for each row, so nothing drawn by the previous one can make this one pass.
        RoleArmature* body = addBody();
        HorseData* data = HorseData::create();
        data->setEquip1(c.equip[0]);
        data->setEquip2(c.equip[1]);
        data->setEquip3(c.equip[2]);
        data->setEquip4(c.equip[3]);
        // Set before the data arrives, so the first dressing already has to obey the switch. The
        // default is on, which is why only false is written.
        if (!c.skin) body->setIsSkinEnabled(false);
        body->setHorseData(data);
        for (const std::string& slot : kEquipSlots) {
            auto it = c.shown.find(slot);
            EXPECT_EQ(slotAlpha(body, slot), it == c.shown.end() ? 0.0f : 1.0f) << slot;
            // A hidden slot is judged by its alpha alone; what attachment it still holds does not
            // matter.
            if (it == c.shown.end()) continue;
            EXPECT_EQ(attachmentImage(body, slot, slotAttachment(body, slot)), it->second) << slot;
        }
        body->removeFromParent();
    }
}

TEST_F(HorseBody, RedressingFollowsTheDataAndTheSwitch) {
    RoleArmature* body = addBody();
    HorseData* data = horse();
    data->setEquip2(5);
    data->setEquip4(10);
    body->setHorseData(data);
    EXPECT_EQ(slotAlpha(body, "saddle"), 1.0f);
    EXPECT_EQ(slotAlpha(body, "leggings_li_hou"), 1.0f);

    // The body does not watch the data: a change shows with the next setHorseData.
    data->setEquip2(0);
    EXPECT_EQ(slotAlpha(body, "saddle"), 1.0f);
    // The same pointer is passed again on purpose: setHorseData must dress the body anew even when
    // the record is the one it already holds.
    body->setHorseData(data);
    EXPECT_EQ(slotAlpha(body, "saddle"), 0.0f);
    EXPECT_EQ(slotAlpha(body, "ani_saddle_cloak"), 0.0f);
    EXPECT_EQ(slotAlpha(body, "leggings_li_hou"), 1.0f);

    // Switching equipment off hides every slot at once although the data still lists them.
    body->setIsSkinEnabled(false);
    for (const std::string& slot : kEquipSlots) EXPECT_EQ(slotAlpha(body, slot), 0.0f) << slot;
    // The switch affects the drawing only. The record keeps its id, which is what lets the next
    // line bring the leggings back without another setHorseData.
    EXPECT_EQ(data->getEquip4(), 10);
    body->setIsSkinEnabled(true);
    EXPECT_EQ(slotAlpha(body, "leggings_wuai_qian"), 1.0f);
}

TEST_F(HorseBody, DressingSurvivesEveryAnimation) {
    for (int id = 1; id <= 4; ++id) {
        SCOPED_TRACE(id);
        RoleArmature* body = addBody(id);
        HorseData* data = HorseData::create();
        data->setEquip1(2);
        data->setEquip2(6);
        data->setEquip4(12);
        // Cleaning part 2 and health part 2 at 0 bring out spots, so the loop can check equipment,
        // dirt and wounds together with a shadow that is switched off.
        data->setCleaningValue2(0);
        data->setHealthValue2(0);
        body->setIsShowShadow(false);
        body->setHorseData(data);
        for (const char* name : {"stand00", "stand02", "foot", "eat", "run", "jump", "fall", "spirit", "comfortable"}) {
            body->setAnimation(0, name, false);
            // An animation can key slot colours and attachments itself and so undo the dressing
            // while it plays. The checks come after 2.5 seconds of each one to catch that.
            seconds(2.5f);
            EXPECT_EQ(slotAlpha(body, "reins"), 1.0f) << name;
            // No stirrup was fitted, so this checks the opposite direction: an animation must not
            // bring a hidden slot back.
            EXPECT_EQ(slotAlpha(body, "stirrup"), 0.0f) << name;
            EXPECT_EQ(slotAlpha(body, "ani_saddle_cloak"), 1.0f) << name;
            EXPECT_EQ(slotAlpha(body, "leggings_li_qian"), 1.0f) << name;
            EXPECT_EQ(slotAttachment(body, "dirty_1"), "ani_dirty_01") << name;
            EXPECT_EQ(slotAttachment(body, "wound_3"), "ani_wound_01") << name;
            EXPECT_EQ(slotAttachment(body, "shadow"), "") << name;
        }
        body->removeFromParent();
    }
}

TEST_F(HorseBody, RefreshWithoutDataKeepsTheSetupPose) {
    RoleArmature* body = addBody();
    std::vector<std::pair<std::string, float>> before;
    // Records attachment and alpha of every slot in the skeleton, the two things that dressing
    // changes, so an unwanted change anywhere shows up in the comparison.
    for (const auto& slot : body->getSlots()) before.emplace_back(slot->getAttachmentName(), slot->getColor().a);
    // With no data there are no care values or equipment to draw from. The refresh and the two
    // switches must then leave the skeleton as it was loaded, even though the switches are being
    // turned off.
    body->refresh(nullptr);
    body->setIsShowShadow(false);
    body->setIsShowDirty(false);
    std::vector<std::pair<std::string, float>> after;
    for (const auto& slot : body->getSlots()) after.emplace_back(slot->getAttachmentName(), slot->getColor().a);
    EXPECT_EQ(after, before);
}

TEST_F(HorseBody, ShadowFollowsItsSwitchAndTheRoleRecord) {
    RoleArmature* body = addBody();
    body->setHorseData(horse());
    EXPECT_EQ(slotAttachment(body, "shadow"), "shadow");
    body->setIsShowShadow(false);
    EXPECT_EQ(slotAttachment(body, "shadow"), "");
    body->setIsShowShadow(true);
    EXPECT_EQ(slotAttachment(body, "shadow"), "shadow");

    // Another record names another slot: setRole reloads nothing, the next refresh uses it.
    HorseItem* other = ItemList::getInstance()->getHorseByID(2);
    other->setShadowSlotName("tail");
    other->setShadowAttachName("tail");
    body->setRole(other);
    EXPECT_EQ(slotAttachment(body, "tail"), "tail");
    // Hiding now clears the slot named by the new record. The old shadow slot is no longer the
    // body's concern and keeps its attachment, as the last check shows.
    body->setIsShowShadow(false);
    EXPECT_EQ(slotAttachment(body, "tail"), "");
    EXPECT_EQ(slotAttachment(body, "shadow"), "shadow");
}

TEST_F(HorseBody, HoldsOneReferenceOnItsData) {
    RoleArmature* body = addBody();
    // The RefPtrs keep both records alive for the whole test, so the counts can still be read
    // after the body has let go.
    eng::RefPtr<HorseData> first(HorseData::create());
    eng::RefPtr<HorseData> second(HorseData::create());
    // Drains the references left to the pool by create(). Without this the base count would
    // include one that disappears later and upsets the comparisons.
    eng::AutoreleasePool::getInstance()->clear();  // the body stays: the scene holds it
    unsigned base = first->getReferenceCount();
    body->setHorseData(first.get());
    EXPECT_EQ(first->getReferenceCount(), base + 1);
    // Setting the record that is already held must leave the count unchanged: one more would leak
    // it, one less could free it while the body still uses it.
    body->setHorseData(first.get());
    EXPECT_EQ(first->getReferenceCount(), base + 1);
    body->setHorseData(second.get());
    EXPECT_EQ(first->getReferenceCount(), base);
    EXPECT_EQ(second->getReferenceCount(), base + 1);
    body->removeFromParent();
    // Releases that wait in the pool take effect here, so the count is read after the body has
    // really given up its data.
    eng::AutoreleasePool::getInstance()->clear();
    EXPECT_EQ(second->getReferenceCount(), base);
}

// ---- dirt and wounds --------------------------------------------------------------------------

TEST_F(HorseBody, FullyCleanAndHealthyShowsNoSpot) {
    RoleArmature* body = addBody();
    body->setHorseData(horse());
    for (const std::string& slot : kSpotSlots) EXPECT_EQ(slotAttachment(body, slot), "") << slot;

    // A horse the player does not own reads the defaults: nothing fitted, no spot.
    RoleArmature* stranger = addBody(3);
    HorseData* data = Player::getInstance()->getHorseDataByID(3);
    // The case depends on horse 3 not being owned, so the test stops here if the starting state of
    // the player ever changes.
    ASSERT_FALSE(data->getIsOwned());
    stranger->setHorseData(data);
    for (const std::string& slot : kSpotSlots) EXPECT_EQ(slotAttachment(stranger, slot), "") << slot;
    for (const std::string& slot : kEquipSlots) EXPECT_EQ(slotAlpha(stranger, slot), 0.0f) << slot;
}

// One spot item (by its id in DirtyConfig.json) with the care part that drives it.
struct SpotCase {
    const char* what;
    int dirtyId;
    int category;  // written into the record
    int limit;     // written into the record
    // Pointer to the setter of the one care part this row changes. The other parts keep their
    // defaults, at which no spot shows.
    void (HorseData::*setPart)(int);
    int value;
    // Values for setIsShowDirty and setIsShowWound, applied before the data is set.
    bool dirtOn, woundOn;
    bool drawn;
};

TEST_F(HorseBody, SpotsShowOnceTheirValueDropsToTheLimit) {
    // Dirty_4 draws on "mud_1"; Dirty_10 on "wound_3"; Dirty_1 on "dirty_1".
    const SpotCase cases[] = {
        {"mud, category 2, at its limit", 4, 2, 10, &HorseData::setCleaningValue3, 10, true, true, true},
        {"mud, one above its limit", 4, 2, 10, &HorseData::setCleaningValue3, 11, true, true, false},
        {"mud at its limit, dirt off", 4, 2, 10, &HorseData::setCleaningValue3, 0, false, true, false},
        {"mud at its limit, wounds off", 4, 2, 10, &HorseData::setCleaningValue3, 0, true, false, true},
        {"dirt, category 1 reads part 2", 1, 1, 20, &HorseData::setCleaningValue2, 20, true, true, true},
        {"dirt, part 1 never draws", 1, 1, 20, &HorseData::setCleaningValue1, 0, true, true, false},
        {"dirt, category 3 reads part 4", 1, 3, 5, &HorseData::setCleaningValue4, 5, true, true, true},
        {"dirt of another category compares 0", 1, 9, 0, &HorseData::setCleaningValue2, 25, true, true, true},
        {"dirt of another category, limit below 0", 1, 9, -1, &HorseData::setCleaningValue2, 0, true, true, false},
        {"wound, category 5, at its limit", 10, 5, 15, &HorseData::setHealthValue2, 15, true, true, true},
        {"wound, one above its limit", 10, 5, 15, &HorseData::setHealthValue2, 16, true, true, false},
        {"wound at its limit, wounds off", 10, 5, 15, &HorseData::setHealthValue2, 15, true, false, false},
        {"wound at its limit, dirt off", 10, 5, 15, &HorseData::setHealthValue2, 15, false, true, true},
        {"wound, category 4 reads health 1", 10, 4, 15, &HorseData::setHealthValue1, 3, true, true, true},
        {"wound, health 3 never draws", 10, 5, 15, &HorseData::setHealthValue3, 0, true, true, false},
        {"wound of a dirt category compares 0", 10, 2, 0, &HorseData::setHealthValue2, 25, true, true, true},
    };
    for (const SpotCase& c : cases) {
        SCOPED_TRACE(c.what);
        DirtyConfigItem* item = ItemList::getInstance()->getDirtyByID(c.dirtyId);
        ASSERT_NE(item, nullptr);
        // The item belongs to the shared table and several rows use the same one, so its values
        // are kept and put back after each row.
        const int oldCategory = item->getCategory(), oldLimit = item->getLimit();
        item->setCategory(c.category);
        item->setLimit(c.limit);
        RoleArmature* body = addBody();
        HorseData* data = HorseData::create();
        (data->*c.setPart)(c.value);
        body->setIsShowDirty(c.dirtOn);
        body->setIsShowWound(c.woundOn);
        // Comes last, because this call draws the spots: the record, the care value and both
        // switches have to be in place by then.
        body->setHorseData(data);
        EXPECT_EQ(slotAttachment(body, item->getSlotName()), c.drawn ? item->getAttachName() : "");
        body->removeFromParent();
        item->setCategory(oldCategory);
        item->setLimit(oldLimit);
    }
}

TEST_F(HorseBody, WoundSwitchLeavesTheDirtAlone) {
    RoleArmature* body = addBody();
    HorseData* data = HorseData::create();
    // Cleaning part 1 and health part 3 are left out because they drive no spot, as the rows of
    // the limit test show.
    for (auto set : {&HorseData::setCleaningValue2, &HorseData::setCleaningValue3, &HorseData::setCleaningValue4,
                     &HorseData::setHealthValue1, &HorseData::setHealthValue2}) {
        (data->*set)(0);
    }
    body->setHorseData(data);
    // Every spot of the table that has a slot shows at 0.
    for (const std::string& slot : kSpotSlots) EXPECT_NE(slotAttachment(body, slot), "") << slot;
    // Changing a switch redraws at once, without another setHorseData. The dirt has to survive
    // this step, which shows that the two groups are cleared separately.
    body->setIsShowWound(false);
    for (const char* slot : {"wound_1", "wound_2", "wound_3", "wound_4"}) EXPECT_EQ(slotAttachment(body, slot), "");
    for (const char* slot : {"dirty_1", "dirty_2", "mud_1", "mud_2", "hair_1"})
        EXPECT_NE(slotAttachment(body, slot), "");
    body->setIsShowDirty(false);
    for (const std::string& slot : kSpotSlots) EXPECT_EQ(slotAttachment(body, slot), "") << slot;
}

TEST_F(HorseBody, SpotsWithoutASlotAreLoggedAndSkipped) {
    eng::ScopedLogCapture log;
    RoleArmature* body = addBody();
    // Dirty_1 names a slot the skeleton lacks; the later items still apply.
    ItemList::getInstance()->getDirtyByID(1)->setSlotName("no_such_slot");
    HorseData* data = HorseData::create();
    data->setCleaningValue3(0);
    body->setHorseData(data);
    // Only Dirty_1 was renamed here. The other three are reported too, so they name no usable slot
    // in this skeleton even with the table as shipped.
    for (const char* key :
         {"nothing .key=Dirty_1", "nothing .key=Dirty_3", "nothing .key=Dirty_7", "nothing .key=Dirty_12"}) {
        EXPECT_TRUE(log.contains(key)) << key;
    }
    // The mud comes from Dirty_4, which follows Dirty_1 and Dirty_3 in the table. It shows that an
    // item without a slot is skipped and does not end the loop.
    EXPECT_EQ(slotAttachment(body, "mud_1"), "ani_mud_01");
}

// ---- colliders and panels ---------------------------------------------------------------------

TEST_F(HorseBody, CollidersAreTestedInWorldSpaceAndRiseWhileJumping) {
    RoleArmature* body = addBody();
    // At half scale a block's own coordinates and its place on screen differ, so a test that
    // forgot the conversion to world space would give wrong answers.
    body->setScale(0.5f);
    eng::ui::Widget* top = body->getColliderBlocks()[0];
    eng::Rect topRect = GTools::getInstance()->toWorldRect(top);
    eng::Rect feetRect = GTools::getInstance()->toWorldRect(body->getColliderBlocks()[1]);
    // Lies 10 above the upper block's top edge. It is missed while the horse stands and hit once
    // the block has risen by 50 on screen.
    const eng::Rect overTheBack(topRect.getMidX(), topRect.getMaxY() + 10, 4, 4);
    // Starts 1 above the lower block's bottom edge and is 4 high. When the block rises by 50 its
    // bottom edge passes over this area, which is how a jump clears a low obstacle.
    const eng::Rect atTheFeet(feetRect.getMidX(), feetRect.getMinY() + 1, 4, 4);
    const eng::Rect farAway(900, 600, 10, 10);

    EXPECT_TRUE(body->checkCollideWithRect(atTheFeet));
    EXPECT_FALSE(body->checkCollideWithRect(overTheBack));
    EXPECT_FALSE(body->checkCollideWithRect(farAway));
    EXPECT_TRUE(body->checkContainsPoints(eng::Vec2(topRect.getMidX(), topRect.getMidY())));
    EXPECT_FALSE(body->checkContainsPoints(eng::Vec2(899, 599)));

    // Status 6 raises both blocks by 100 (50 on screen at this scale).
    eng::Vec2 home = top->getPosition();
    // Changing the status is enough to move the blocks; no separate call to setCollideMode is
    // needed.
    body->setStatus(ROLE_STATUS_JUMP);
    EXPECT_EQ(top->getPosition(), eng::Vec2(home.x, home.y + 100));
    EXPECT_TRUE(body->checkCollideWithRect(overTheBack));
    EXPECT_FALSE(body->checkCollideWithRect(atTheFeet));
    // Raising twice does not stack; any other status puts them back.
    body->setCollideMode(1);
    EXPECT_EQ(top->getPosition(), eng::Vec2(home.x, home.y + 100));
    body->setStatus(ROLE_STATUS_RUN);
    EXPECT_EQ(top->getPosition(), home);
    EXPECT_TRUE(body->checkCollideWithRect(atTheFeet));
}

TEST_F(HorseBody, PanelsCallTheirCallbackOnRelease) {
    RoleArmature* body = addBody();
    std::vector<std::string> calls;
    body->setOnTouchBodyCallback([&] { calls.push_back("body"); });
    body->setOnTouchNoseCallback([&] { calls.push_back("nose"); });
    body->setOnTouchFoot1Callback([&] { calls.push_back("foot1"); });
    body->setOnTouchFoot2Callback([&] { calls.push_back("foot2"); });

    // Touch starts off: a tap on a panel reaches nothing.
    eng::ui::Widget* nose = overlayWidget(body, "Panel_Touch_Nose");
    // tap() reports whether anything took the touch, so false shows that the panel did not even
    // receive it.
    EXPECT_FALSE(tap(nose));
    EXPECT_TRUE(calls.empty());

    for (const char* name : {"Panel_Touch_Body", "Panel_Touch_Nose", "Panel_Touch_Foot_1", "Panel_Touch_Foot_2"}) {
        eng::ui::Widget* panel = overlayWidget(body, name);
        // The listener is called directly, which works although touch is still off on the panels.
        // BEGAN and CANCELED must add nothing: three events on each of four panels leave just four
        // entries.
        body->onTouchCallback(panel, eng::ui::Widget::TouchEventType::BEGAN);
        body->onTouchCallback(panel, eng::ui::Widget::TouchEventType::CANCELED);
        body->onTouchCallback(panel, eng::ui::Widget::TouchEventType::ENDED);
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"body", "nose", "foot1", "foot2"}));

    // Switched on by a screen, a real tap goes through the same listener.
    calls.clear();
    nose->setTouchEnabled(true);
    EXPECT_TRUE(tap(nose));
    EXPECT_EQ(calls, std::vector<std::string>{"nose"});
}

TEST_F(HorseBody, PanelCallbackMayRemoveTheBody) {
    RoleArmature* body = addBody();
    // The callback takes the body out of the scene while its own touch listener is still running,
    // so the listener must not depend on the scene keeping the body alive.
    body->setOnTouchBodyCallback([body] { body->removeFromParent(); });
    eng::ui::Widget* panel = overlayWidget(body, "Panel_Touch_Body");
    panel->setTouchEnabled(true);
    EXPECT_TRUE(tap(panel));
    // Reads the body after its removal, so it must still exist when tap() returns. The two frames
    // that follow let any delayed clean-up run.
    EXPECT_EQ(body->getParent(), nullptr);
    frames(2);
}

// ---- broken assets -------------------------------------------------------------------------------

class HorseBrokenAssets : public HorseTest {
protected:
    void SetUp() override {
        HorseTest::SetUp();
        // The fixture's broken overlay, splash and super effect stand in front of the game's.
        std::string assets = STABLEMATE_ASSETS_DIR;
        // Cuts the last path part, so "/x/assets" becomes "/x" and both search paths can start
        // from there. The first path wins, and files it lacks still come from the real assets. A
        // trailing slash in the directory would break the cut.
        engtest::useAssets(assets.substr(0, assets.rfind('/')), {"tests/fixtures/gui/horse", "assets/res"});
    }
};

TEST_F(HorseBrokenAssets, ABodyWithoutOverlayOrEffectsStillWorks) {
    eng::ScopedLogCapture log;
    RoleArmature* body = addBody();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(log.contains("ui/Node_Horse.csb"));
    EXPECT_EQ(body->getOverlayRoot(), nullptr);
    EXPECT_EQ(body->getDemandBubble(), nullptr);
    EXPECT_EQ(body->getSuperEffect(), nullptr);
    EXPECT_TRUE(body->getColliderBlocks().empty());

    HorseData* data = horse();
    data->setEquip2(5);
    body->setHorseData(data);
    // Equipment is drawn on the skeleton's own slots, so it does not need the overlay.
    EXPECT_EQ(slotAlpha(body, "saddle"), 1.0f);
    body->playIdleAnimation();
    // These calls work on the bubble, which is null here. Each has to cope with that, and no
    // demand may remain afterwards.
    body->enabledShowDemandDialg(true);
    body->showDialog();
    body->finishDemand(3, 0);
    EXPECT_EQ(body->getDemandData(), eng::Vec2::ZERO);
    // The area covers the whole screen, yet nothing collides, because a body without blocks has
    // nothing to test against.
    EXPECT_FALSE(body->checkCollideWithRect(eng::Rect(0, 0, 960, 640)));
    body->setStatus(ROLE_STATUS_JUMP);

    body->initEffect();
    // The splash is created by initEffect, so its absence can be checked only after that call.
    EXPECT_EQ(body->getSplashNode(), nullptr);
    body->enableShieldMode();
    body->enableMagnetMode();  // the shield goes without a burst: there is no image to burst from
    EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_MAGNET);
    std::vector<int> ended;
    // Started while the magnet is running, so both timers have to finish inside the 10.2 seconds
    // below. The vector also proves that the end is reported exactly once, with 0.
    body->enabledSuperMode([&](int v) { ended.push_back(v); });
    seconds(10.2f);
    // Without its image the magnet's timer runs on the body: it still ends.
    EXPECT_EQ(body->getAttachMode(), ATTACH_MODE_NONE);
    EXPECT_EQ(ended, std::vector<int>{0});
}

TEST_F(HorseBrokenAssets, ASkeletonMissingSlotsAndAnimationsIsLoggedNotFatal) {
    HorseItem* role = ItemList::getInstance()->getHorseByID(2);
    // Both paths are changed on the record before addBody, because the body reads them when it is
    // built.
    role->setJsonFile("skeleton/plain/plain.json");
    role->setAtlasFile("skeleton/plain/plain.atlas");
    eng::ScopedLogCapture log;
    RoleArmature* body = addBody(2);
    ASSERT_NE(body, nullptr);
    HorseData* data = HorseData::create();
    data->setEquip1(1);
    data->setEquip4(10);
    data->setCleaningValue2(0);
    body->setHorseData(data);
    // One message for each kind of thing that is missing: an equipment slot, the shadow and a dirt
    // spot. Since all three appear, the first gap did not stop the rest of the dressing.
    EXPECT_TRUE(log.contains("no slot reins"));
    EXPECT_TRUE(log.contains("shadow shadow/shadow not in skeleton"));
    EXPECT_TRUE(log.contains("nothing .key=Dirty_1"));

    // No "eat": the feeding still hears the end, on the next frame.
    std::vector<int> stages;
    body->playEatAnimation([&](int v) { stages.push_back(v); });
    // The end must not be reported from inside playEatAnimation itself. A caller can therefore
    // finish its own set-up before the callback runs, with or without an animation.
    EXPECT_TRUE(stages.empty());
    frames(2);
    EXPECT_EQ(stages, std::vector<int>{0});
    body->playRunAnimation();
    EXPECT_EQ(body->getStatus(), ROLE_STATUS_RUN);
    frames(2);
}

}  // namespace
