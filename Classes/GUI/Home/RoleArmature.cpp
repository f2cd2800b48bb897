// The horse body: construction, overlay, dressing, colliders and touch panels. The states,
// demands and race modes over time are in RoleArmatureStates.cpp.

#include "GUI/Home/RoleArmature.h"

#include "Core/GTools.h"
#include "Core/JorUtils.h"
#include "Core/NodeUserData.h"
#include "Entity/DirtyConfigItem.h"
#include "Entity/EquipItem.h"
#include "Entity/HorseData.h"
#include "Entity/HorseItem.h"
#include "Entity/ItemList.h"
#include "GUI/WidgetTools.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/Timeline.h"
#include "engine/ui/Helper.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"

namespace {

const char* const kLogTag = "RoleArmature";
const char* const kOverlayFile = "ui/Node_Horse.csb";
const char* const kSuperEffectJson = "skeleton/effect_jiasu/jiesuan.json";
const char* const kSuperEffectAtlas = "skeleton/effect_jiasu/jiesuan.atlas";

}  // namespace

RoleArmature* RoleArmature::create(int horseId) {
    HorseItem* role = ItemList::getInstance()->getHorseByID(horseId);
    if (!role) {
        ENG_LOGE_AT(kLogTag, "no horse record for id %d", horseId);
        return nullptr;
    }
    auto* body = new RoleArmature(role, role->getJsonFile(), role->getAtlasFile(), 1.0f);
    // autorelease() comes only after init() succeeds: until then this function holds the sole
    // reference, so a body that fails to load is deleted directly and nothing remains in the pool.
    if (!body->init()) {
        delete body;
        return nullptr;
    }
    body->autorelease();
    return body;
}

RoleArmature::RoleArmature(HorseItem* role, std::string jsonFile, std::string atlasFile, float scale)
    : eng::SkeletonAnimation(std::move(jsonFile), std::move(atlasFile), scale), _role(role) {}

RoleArmature::~RoleArmature() {
    if (_horseData) _horseData->release();
    if (_splashTimeline) _splashTimeline->release();
}

bool RoleArmature::init() {
    if (!eng::SkeletonAnimation::init()) return false;
    // The mix softens the change from jump to run, which onJumpEnd makes after a jump without a
    // fall. It names animations, so it has to follow the base init() that loads the skeleton.
    setMix("jump", "run", 0.1f);
    // Set directly and not through playOnTrack and setStatus, so the status stays ROLE_STATUS_NONE
    // and the bubble ignores taps until playIdleAnimation runs.
    setAnimation(0, "stand02", true);
    buildOverlay();
    buildSuperEffect();
    // buildOverlay has to run first, since it finds the bubble. The bubble starts hidden at scale
    // 0, the size from which showDialog pops it in.
    if (_bubble) {
        _bubble->setTouchEnabled(true);
        _bubble->setScale(0);
        _bubble->setVisible(false);
        _bubble->addTouchEventListener(
            [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { onDialogTouch(sender, type); });
    }
    return true;
}

void RoleArmature::buildOverlay() {
    _overlayRoot = eng::LayoutReader::createNode(kOverlayFile);
    if (!_overlayRoot) {
        // The body still animates and dresses; it only lacks bubble, pick-ups and colliders.
        ENG_LOGE_AT(kLogTag, "horse overlay %s missing", kOverlayFile);
        return;
    }
    // Draw order among the children: overlay 1, super effect 10, splash 20.
    addChild(_overlayRoot, 1);

    if (auto* shield = gui::seek(_overlayRoot, "Img_Item_Shield")) {
        shield->setVisible(false);
        if (auto* icon = gui::seek(shield, "Img_Icon")) {
            icon->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 360.0f)));
        }
    }
    if (auto* magnet = gui::seek(_overlayRoot, "Img_Item_Magnet")) {
        magnet->setVisible(false);
        if (eng::Node* particle = eng::ui::findNodeByName(magnet, "Particle_Effect")) particle->setLocalZOrder(-1);
    }

    setupTouchPanel("Panel_Touch_Body", 0);
    // The name pattern and the count of two are repeated in setCollideMode, so a change here needs
    // the same change there. A missing block is skipped, so _colliderBlocks may hold zero, one or
    // two entries.
    for (int n = 1; n <= 2; ++n) {
        const std::string name = gui::format("Panel_Collider_Block_%d", n);
        eng::ui::Widget* block = gui::seek(_overlayRoot, name);
        if (!block) {
            ENG_LOGW_AT(kLogTag, "overlay lacks %s", name.c_str());
            continue;
        }
        // The laid-out place, to which setCollideMode returns the block.
        NodeUserData::setText(block, jor::JorUtils::pointToString(block->getPosition()));
        _colliderBlocks.push_back(block);
    }
    setupTouchPanel("Panel_Touch_Nose", 1);
    setupTouchPanel("Panel_Touch_Foot_1", 2);
    setupTouchPanel("Panel_Touch_Foot_2", 3);

    if (auto* guide = gui::seek(_overlayRoot, "Img_Horse")) guide->setVisible(false);
    _bubble = gui::seekAs<eng::ui::ImageView>(_overlayRoot, "Img_Dialog");
    if (!_bubble) ENG_LOGW_AT(kLogTag, "overlay lacks Img_Dialog");
}

// The tag links a panel to its callback: onTouchCallback picks by tag alone, so a new panel needs
// a tag of its own and a case in both switches. The panel is made see-through and does nothing
// until its touch is switched on.
void RoleArmature::setupTouchPanel(const std::string& name, int tag) {
    eng::ui::Widget* panel = gui::seek(_overlayRoot, name);
    if (!panel) return;
    panel->setTag(tag);
    if (auto* layout = dynamic_cast<eng::ui::Layout*>(panel)) layout->setBackGroundColorOpacity(0);
    panel->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { onTouchCallback(sender, type); });
    panel->setTouchEnabled(false);
    switch (tag) {
        case 0: _bodyPanel = panel; break;
        case 1: _nosePanel = panel; break;
        case 2: _foot1Panel = panel; break;
        default: _foot2Panel = panel; break;
    }
}

void RoleArmature::buildSuperEffect() {
    _superEffect = eng::SkeletonAnimation::createWithJsonFile(kSuperEffectJson, kSuperEffectAtlas, 1.0f);
    if (_superEffect) {
        // The effect loops from the start but hidden, so super mode only has to switch its
        // visibility.
        _superEffect->setAnimation(0, "run", true);
        addChild(_superEffect, 10);
        _superEffect->setVisible(false);
    }
    _bIsSuperMode = false;
    ENG_LOGD(kLogTag, "RoleArmature  _bIsSuperMode==false");
}

// ---- properties -------------------------------------------------------------------------------

void RoleArmature::setStatus(int status) {
    // The play methods that enter a state end up here, so the collider blocks follow the status:
    // they rise for a jump and drop back with the next state of another kind.
    _status = status;
    setCollideMode(status == ROLE_STATUS_JUMP ? 1 : 0);
}

void RoleArmature::setIsSkinEnabled(bool enabled) {
    _isSkinEnabled = enabled;
    refresh(nullptr);
}

void RoleArmature::setIsShowDirty(bool show) {
    _isShowDirty = show;
    refresh(nullptr);
}

void RoleArmature::setIsShowWound(bool show) {
    _isShowWound = show;
    refresh(nullptr);
}

void RoleArmature::setIsShowShadow(bool show) {
    _isShowShadow = show;
    refresh(nullptr);
}

// ---- dressing -----------------------------------------------------------------------------------

void RoleArmature::setHorseData(HorseData* data) {
    // Retain first: the same object given again must survive the release.
    if (data) data->retain();
    if (_horseData) _horseData->release();
    _horseData = data;
    refresh(nullptr);
}

// Draws the whole dressing anew from the present data and switches, so repeated calls do no harm.
// The apply methods read _horseData without a check and rely on the test here. Without data the
// slots keep what they last showed.
void RoleArmature::refresh(eng::Ref*) {
    if (!_horseData) return;
    applyEquipment();
    applyShadow();
    applySpots(0, _isShowDirty);
    applySpots(1, _isShowWound);
}

// Hides by alpha and leaves the attachment in its slot, since changeAttachment in applyEquipment
// works on that attachment's image.
void RoleArmature::showSlot(const std::string& slotName, bool show) {
    eng::Slot* slot = findSlot(slotName);
    if (!slot) {
        ENG_LOGW_AT(kLogTag, "skeleton %s has no slot %s", _role ? _role->getJsonFile().c_str() : "?",
                    slotName.c_str());
        return;
    }
    slot->setAlpha(show ? 1.0f : 0.0f);
}

// Null means draw nothing: the id is below 1 (nothing fitted), equipment is switched off, or the
// record is missing. The log line reads _horseData, so call this only with data set.
EquipItem* RoleArmature::fittedItem(int equipId) const {
    if (equipId < 1 || !_isSkinEnabled) return nullptr;
    EquipItem* item = ItemList::getInstance()->getEquipByID(equipId);
    // An id without a record is drawn as nothing rather than read through null.
    if (!item) {
        ENG_LOGW_AT(kLogTag, "horse %d wears equipment %d that has no record", _horseData->getHorseID(), equipId);
    }
    return item;
}

void RoleArmature::applyEquipment() {
    GTools* tools = GTools::getInstance();
    EquipItem* reins = fittedItem(_horseData->getEquip1());
    EquipItem* saddle = fittedItem(_horseData->getEquip2());
    EquipItem* stirrup = fittedItem(_horseData->getEquip3());
    EquipItem* leggings = fittedItem(_horseData->getEquip4());

    struct Single {
        EquipItem* item;
        const char* slot;
        const char* attachment;
    };
    const Single singles[] = {
        {reins, "reins", "ani_reins_01"},
        {saddle, "saddle", "ani_saddle_01"},
        {stirrup, "stirrup", "ani_stirrup_01"},
    };
    for (const Single& s : singles) {
        showSlot(s.slot, s.item != nullptr);
        if (s.item) tools->changeAttachment(this, s.slot, s.attachment, s.item->getAniIcon());
    }

    // The cloak is a second image of the saddle item and not a piece of its own. A saddle without
    // one has to hide the slot, or the cloak of the saddle worn before would stay.
    if (saddle && !saddle->getAniIcon2().empty()) {
        showSlot("ani_saddle_cloak", true);
        tools->changeAttachment(this, "ani_saddle_cloak", "ani_saddle_cloak", saddle->getAniIcon2());
    } else {
        showSlot("ani_saddle_cloak", false);
    }

    static const char* const kLeggings[4][2] = {
        {"leggings_wuai_hou", "ani_leggings_wuai_01"},
        {"leggings_wuai_qian", "ani_leggings_wuai_01"},
        {"leggings_li_qian", "ani_leggings_li_01"},
        {"leggings_li_hou", "ani_leggings_li_01"},
    };
    for (const auto& l : kLeggings) {
        showSlot(l[0], false);
        if (!leggings) continue;
        showSlot(l[0], true);
        tools->changeAttachment(this, l[0], l[1], leggings->getAniIcon());
    }
}

void RoleArmature::applyShadow() {
    if (!_role) return;
    const std::string slot = _role->getShadowSlotName();
    const std::string attachment = _role->getShadowAttachName();
    if (!findSlot(slot) || !getAttachment(slot, attachment)) {
        ENG_LOGW_AT(kLogTag, "shadow %s/%s not in skeleton %s", slot.c_str(), attachment.c_str(),
                    _role->getJsonFile().c_str());
        return;
    }
    // Passing null empties the slot, unlike showSlot, which only changes the alpha.
    setAttachment(slot, _isShowShadow ? attachment.c_str() : nullptr);
}

// Class 0 holds the dirt spots, compared with cleaning values, and class 1 the wounds, compared
// with health values. The category picks the value: 1, 2 and 3 read cleaning values 2, 3 and 4,
// while 4 and 5 read health values 1 and 2.
void RoleArmature::applySpots(int itemClass, bool show) {
    for (DirtyConfigItem* item : ItemList::getInstance()->getDirtyListByClass(itemClass)) {
        const std::string slot = item->getSlotName();
        const std::string attachment = item->getAttachName();
        if (!findSlot(slot) || !getAttachment(slot, attachment)) {
            // A row may name no slot of this skeleton on purpose: a developer note, not a fault.
            ENG_LOGD_AT(kLogTag, "nothing .key=%s", item->getItemKey().c_str());
            continue;
        }
        int value = 0;
        if (itemClass == 0) {
            switch (item->getCategory()) {
                case 1: value = _horseData->getCleaningValue2(); break;
                case 2: value = _horseData->getCleaningValue3(); break;
                case 3: value = _horseData->getCleaningValue4(); break;
                default: break;
            }
        } else {
            switch (item->getCategory()) {
                case 4: value = _horseData->getHealthValue1(); break;
                case 5: value = _horseData->getHealthValue2(); break;
                default: break;
            }
        }
        // A spot appears once the value has dropped to its limit: with a limit of 40, a value of
        // 40 draws it and 41 removes it. With show false it is removed whatever the value.
        bool drawn = show && static_cast<float>(value) <= static_cast<float>(item->getLimit());
        setAttachment(slot, drawn ? attachment.c_str() : nullptr);
    }
}

// ---- colliders and panels ------------------------------------------------------------------------

bool RoleArmature::checkCollideWithRect(const eng::Rect& rect) {
    // World rectangles are computed at each call, so the jump height and the raised blocks count.
    // Without blocks the answer is false.
    for (eng::ui::Widget* block : _colliderBlocks) {
        if (GTools::getInstance()->toWorldRect(block).intersectsRect(rect)) return true;
    }
    return false;
}

std::vector<eng::Rect> RoleArmature::getColliderWorldRects() const {
    std::vector<eng::Rect> rects;
    rects.reserve(_colliderBlocks.size());
    for (eng::ui::Widget* block : _colliderBlocks) rects.push_back(GTools::getInstance()->toWorldRect(block));
    return rects;
}

bool RoleArmature::checkContainsPoints(const eng::Vec2& point) {
    for (eng::ui::Widget* block : _colliderBlocks) {
        if (GTools::getInstance()->toWorldRect(block).containsPoint(point)) return true;
    }
    return false;
}

void RoleArmature::setCollideMode(int mode) {
    for (int n = 1; n <= 2; ++n) {
        eng::ui::Widget* block = gui::seek(_overlayRoot, gui::format("Panel_Collider_Block_%d", n));
        if (!block) continue;
        // The place is worked out from the stored text and not from the present position, so
        // repeated calls do not add up. A block laid out at (50, 80) goes to (50, 180) in mode 1,
        // also when called twice, and back to (50, 80) in mode 0.
        eng::Vec2 home = jor::JorUtils::toPoint(NodeUserData::getText(block));
        block->setPosition(mode == 1 ? eng::Vec2(home.x, home.y + kJumpColliderRise) : home);
    }
}

void RoleArmature::onTouchCallback(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED) return;
    auto* panel = dynamic_cast<eng::Node*>(sender);
    if (!panel) return;
    // A copy, so that a callback which sets a new one through the setters does not destroy the
    // function that is still running.
    TouchCallback callback;
    switch (panel->getTag()) {
        case 0: callback = _onTouchBody; break;
        case 1: callback = _onTouchNose; break;
        case 2: callback = _onTouchFoot1; break;
        case 3: callback = _onTouchFoot2; break;
        default: return;
    }
    if (!callback) return;
    eng::RefPtr<RoleArmature> keep(this);
    callback();
}
