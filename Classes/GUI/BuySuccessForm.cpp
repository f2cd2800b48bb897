/*
 * Shows a received item in a full-window pop-up and closes it on the first finished touch. The
 * arguments are stored before createUI runs, because it reads them at once; all nodes therefore
 * exist before the pop-up joins a scene. The dim layer carries light, particles and icon and takes
 * the touches, while the count text hangs on the form itself, above that layer. _closed limits the
 * callback to one call.
 */
#include "GUI/BuySuccessForm.h"

#include <new>

#include "Core/SoundManage.h"
#include "GUI/WidgetTools.h"
#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"

namespace {
const char* const kLogTag = "BuySuccessForm";
}  // namespace

BuySuccessForm* BuySuccessForm::create(const std::string& icon, eng::ui::TextureResType type, float scale,
                                       CloseCallback onClose, int count) {
    auto* popup = new (std::nothrow) BuySuccessForm();
    if (popup && popup->init(icon, type, scale, std::move(onClose), count)) {
        popup->autorelease();
        return popup;
    }
    // Covers both failures: deleting null does nothing, and a pop-up whose init failed is not yet
    // in the autorelease pool.
    delete popup;
    return nullptr;
}

BuySuccessForm::BuySuccessForm() : Form(WINDOW_ID_BUY_SUCCESS_FORM) {}

bool BuySuccessForm::init(const std::string& icon, eng::ui::TextureResType type, float scale, CloseCallback onClose,
                          int count) {
    if (!Form::init()) return false;
    _iconPath = icon;
    _texType = type;
    _onClose = std::move(onClose);
    _iconScale = scale;
    _Number = count;
    createUI();
    return true;
}

void BuySuccessForm::createUI() {
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    const eng::Vec2 centre(win.width / 2, win.height / 2);

    _touchLayer = eng::ui::Layout::create();
    _touchLayer->setContentSize(win);
    _touchLayer->setPosition(eng::Vec2::ZERO);
    _touchLayer->setBackGroundColorType(eng::ui::Layout::BackGroundColorType::SOLID);
    _touchLayer->setBackGroundColor(eng::Color3B::BLACK);
    _touchLayer->setBackGroundColorOpacity(150);
    _touchLayer->setTouchEnabled(true);
    _touchLayer->addTouchEventListener(
        [this](eng::Ref* sender, eng::ui::Widget::TouchEventType type) { onTouchLayer(sender, type); });
    addChild(_touchLayer, 0);

    _light = eng::ui::ImageView::create(kLightImage);
    _light->setPosition(centre);
    _touchLayer->addChild(_light, 0);
    // One full turn every 2 seconds; each turn ends at the angle where it began, so the repeat
    // shows no jump.
    _light->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.f, 360.f)));

    addParticleOnWidget(kParticleUnlock, _touchLayer);
    addParticleOnWidget(kParticleStars, _touchLayer);

    _icon = eng::ui::ImageView::create();
    _icon->setPosition(centre);
    _icon->loadTexture(_iconPath, _texType);
    _icon->setScale(_iconScale);
    _touchLayer->addChild(_icon, 1);

    // A count of 0 or less creates no label, and _countLabel stays null; a count of 3 shows "+3".
    if (_Number >= 1) {
        _countLabel = eng::ui::Label::createWithTTF(gui::format("+%d", _Number), kCountFont, 50);
        // From the lower edge of the icon as drawn unscaled.
        _countLabel->setPosition(centre.x, centre.y - _icon->getContentSize().height / 2);
        _countLabel->enableOutline(eng::Color4B::BLACK, 1);
        _countLabel->setTextColor(eng::Color4B(255, 255, 0, 255));
        addChild(_countLabel, 99);
        // The pointer is cleared before RemoveSelf lets go of the label, so getCountLabel never
        // returns a removed one. In a window 640 high with an icon 120 high, the text starts at y
        // 260 and ends at 460.
        _countLabel->runAction(eng::Sequence::create(eng::MoveBy::create(1.5f, eng::Vec2(0, 200)),
                                                     eng::CallFunc::create([this] { _countLabel = nullptr; }),
                                                     eng::RemoveSelf::create()));
    }

    // Played at building time, not in show(), so a pop-up created early is also heard early.
    SoundManage::getInstance()->playSound(RES_SOUND_ID_REWARD_SHOW);
    setBannerBgVisible(false);
}

void BuySuccessForm::onTouchLayer(eng::Ref* /*sender*/, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED || _closed) return;
    // Set before the callback, so a touch that ends while the callback runs cannot call it again.
    // The parent test below allows for a callback that removes the pop-up itself.
    _closed = true;
    // The callback may drop the last other reference to the pop-up.
    eng::RefPtr<BuySuccessForm> keep(this);
    if (_onClose) _onClose(this);
    if (getParent()) removeFromParent();
}

void BuySuccessForm::show() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) {
        ENG_LOGW(kLogTag, "show: no running scene; the pop-up is not shown");
        return;
    }
    scene->addChild(this, 10);
}
