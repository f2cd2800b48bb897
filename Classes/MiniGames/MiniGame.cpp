/*
 * Builds the list screen and decides how a visit ends. init() loads the layout, fills one row with
 * an image per game and stores the game's index as that image's tag; onListItemClick reads the tag
 * back to open the matching preview. The close button and the back key both end in leaveVisit(),
 * where _isLeaving lets one leave through. The saved flag kMiniHasRunKey carries "a game was
 * started" across the scene changes, because the list layer itself is replaced and built anew
 * along the way.
 */
#include "MiniGames/MiniGame.h"

#include <new>

#include "GUI/WidgetTools.h"
#include "MiniGames/MiniGTools.h"
#include "MiniGames/MiniGamePreview.h"
#include "MiniGames/MiniLayout.h"
#include "MiniGames/MiniLoadingLayer.h"
#include "MiniGames/MiniPlayFx.h"
#include "engine/2d/Scene.h"
#include "engine/base/Log.h"
#include "engine/base/UserDefault.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"

const char* const kMiniHasRunKey = "HAS_RUN_MINIGAME";

namespace {
const char* const kLogTag = "MiniGame";
const char* const kListLayout = "Minigames/Mini_UI_List.json";
constexpr int kSoundButton = 12;
const float kItemX[kMiniGameCount] = {0.2f, 0.5f, 0.8f};

eng::ui::Widget* listWidget(eng::Node* root, const char* name) { return MiniPlayFx::widget(root, name, kListLayout); }
}  // namespace

// The flag is flushed before the loading scene is built, so a value left over from an earlier
// visit cannot decide this visit's result.
eng::Scene* MiniGame::loadMiniGame(bool reset) {
    if (reset) {
        eng::UserDefault* store = eng::UserDefault::getInstance();
        store->setBoolForKey(kMiniHasRunKey, false);
        store->flush();
    }
    return MiniLoadingLayer::createScene();
}

MiniGame* MiniGame::create() {
    auto* layer = new (std::nothrow) MiniGame();
    if (layer && layer->init()) {
        layer->autorelease();
        return layer;
    }
    // The layer is not yet autoreleased when init() fails, so it is deleted directly; deleting
    // null is harmless.
    delete layer;
    return nullptr;
}

// The scene is returned even when no layer could be made, so a caller gets an empty scene rather
// than null.
eng::Scene* MiniGame::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (MiniGame* layer = create()) scene->addChild(layer);
    return scene;
}

bool MiniGame::init() {
    if (!eng::Layer::init()) return false;
    eng::ui::Widget* root = eng::LayoutReader::createWidget(kListLayout);
    if (!root) {
        // Without its list the visit could never end: the back key still leaves.
        ENG_LOGE_AT(kLogTag, "cannot load %s", kListLayout);
        return true;
    }
    addChild(root);
    eng::Size win = minilayout::win();
    minilayout::fill(listWidget(root, "Image_Bg"));
    eng::ui::Widget* top = listWidget(root, "Panel_Top");
    minilayout::topBar(top);
    if (eng::ui::Widget* close = listWidget(root, "Button_Close")) {
        minilayout::topRightButton(close);
        close->addTouchEventListener(
            [this](eng::Ref* s, eng::ui::Widget::TouchEventType t) { onQuitMiniGameClick(s, t); });
    }
    minilayout::centreX(listWidget(root, "Img_Title"));
    minilayout::titleBar(listWidget(root, "Image_Bar"));

    auto* list = dynamic_cast<eng::ui::ListView*>(listWidget(root, "ListView_Items"));
    if (!list) return true;
    float topHeight = top ? top->getContentSize().height : 0.f;
    // The list takes the height left under the top bar: a window 640 high with a bar of 90 gives a
    // list of 550. Without the bar the list gets the full height.
    list->setContentSize(eng::Size(win.width, win.height - topHeight));

    eng::ui::Widget* templ = listWidget(list, "Panel_Row");
    if (!templ) return true;
    // The parent holds a reference to the row panel, so removing it could destroy it; this retain
    // keeps it alive for clone() and is balanced by the release() at the end.
    templ->retain();
    templ->removeFromParent();
    ENG_LOGD(kLogTag, "333333");
    eng::ui::Widget* row = templ->clone();
    // As wide as the list, so the items' window fractions are not shifted by the list's centring.
    row->setContentSize(eng::Size(win.width, row->getContentSize().height));
    list->pushBackCustomItem(row);
    for (int i = 0; i < kMiniGameCount; ++i) {
        const std::string name = gui::format("Item_%d", i + 1);
        auto* item = gui::seekAs<eng::ui::ImageView>(row, name);
        if (!item) {
            ENG_LOGE_AT(kLogTag, "%s row has no image \"%s\"", kListLayout, name.c_str());
            continue;
        }
        item->loadTexture(miniGameInfos[i].listImage, eng::ui::TextureResType::LOCAL);
        // Items sit at fractions of the window width: in a window 1000 wide they stand at x 200,
        // 500 and 800.
        item->setPositionX(win.width * kItemX[i]);
        item->setTouchEnabled(true);
        item->addTouchEventListener([this](eng::Ref* s, eng::ui::Widget::TouchEventType t) { onListItemClick(s, t); });
        // The tag is the zero-based game index, while the widget names count from 1: "Item_1"
        // carries tag 0.
        item->setTag(i);
    }
    ENG_LOGD(kLogTag, "444444444");
    templ->release();
    return true;
}

// The back key is attached on entering and detached on leaving, so a layer that is off screen does
// not react to it.
void MiniGame::onEnter() {
    eng::Layer::onEnter();
    _backKey.attach(this, [this](eng::EventKeyboard::KeyCode code, eng::Event* event) { onKeyReleased(code, event); });
}

void MiniGame::onExit() {
    eng::Layer::onExit();
    disableKeyboard();
}

// Runs from the leaving handlers and again from onExit(), so a detach may come when the key is
// already detached.
void MiniGame::disableKeyboard() { _backKey.detach(this); }

void MiniGame::onListItemClick(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    auto* item = dynamic_cast<eng::ui::Widget*>(sender);
    if (!item) return;
    switch (type) {
        case eng::ui::Widget::TouchEventType::BEGAN: item->setScale(1.1f); break;
        case eng::ui::Widget::TouchEventType::MOVED:
        case eng::ui::Widget::TouchEventType::CANCELED: item->setScale(1.0f); break;
        case eng::ui::Widget::TouchEventType::ENDED:
            MiniGTools::getInstance()->playEffect((EFFECT_MUSIC)kSoundButton, false);
            // The scale goes back to normal before the _isLeaving check, so the item does not stay
            // enlarged when the tap is ignored.
            item->setScale(1.0f);
            if (_isLeaving) return;
            eng::Director::getInstance()->replaceScene(MiniGamePreview::createScene(item->getTag()));
            break;
    }
}

void MiniGame::onQuitMiniGameClick(eng::Ref* sender, eng::ui::Widget::TouchEventType type) {
    if (type != eng::ui::Widget::TouchEventType::ENDED) return;
    MiniGTools::getInstance()->playEffect((EFFECT_MUSIC)kSoundButton, false);
    disableKeyboard();
    MiniGTools::getInstance()->delayEnableWidget(dynamic_cast<eng::ui::Widget*>(sender));
    leaveVisit();
}

void MiniGame::onKeyReleased(eng::EventKeyboard::KeyCode code, eng::Event*) {
    if (code != eng::EventKeyboard::KeyCode::KEY_BACK) return;
    disableKeyboard();
    leaveVisit();
}

void MiniGame::leaveVisit() {
    // The pop is not immediate: a second leave before it (a tap on a game with the close
    // button, or in the same frame) must not pop the host's scene as well.
    if (_isLeaving) return;
    _isLeaving = true;
    // A flag that was never saved reads as false and gives MINI_RESULT_NONE.
    bool started = eng::UserDefault::getInstance()->getBoolForKey(kMiniHasRunKey, false);
    MiniGTools::getInstance()->returnGameMainScene(started ? MINI_RESULT_STARTED : MINI_RESULT_NONE);
}
