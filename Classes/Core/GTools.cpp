/*
 * Shared helpers of the game: they fit nodes authored for 960x640 to the real window, convert
 * nodes to world space, format times, register frame animations, read pixels, pick random indexes
 * and place ads. The globals defined here are filled by the launch handler; GAME_SCALE_X and
 * GAME_SCALE_Y stretch layouts, while GAME_DESTINY_X and GAME_DESTINY_Y turn design units into
 * frame pixels for ads. Layout and ad calls therefore belong after start-up. The layout wrappers
 * all end in applyLayoutCode, and the ad placement calls end in JorSDK.
 */
#include "Core/GTools.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

#include "Core/JorSDK.h"
#include "Core/JorUtils.h"
#include "Core/SetSlotTexture.h"
#include "engine/2d/Animation.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/ActionInstant.h"
#include "engine/actions/ActionInterval.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/platform/Image.h"

float GAME_DEFAULT_W = 960.f;
float GAME_DEFAULT_H = 640.f;
// Zero until the launch handler assigns them: a scaling layout code applied earlier would shrink
// its node to nothing, and an ad rectangle would collapse to zero.
float GAME_SCALE_X = 0.f;
float GAME_SCALE_Y = 0.f;
float GAME_DESTINY_X = 0.f;
float GAME_DESTINY_Y = 0.f;

namespace {

eng::Size winSize() { return eng::Director::getInstance()->getWinSize(); }

// Depth-first: a child's whole subtree is searched before its next sibling, so a deep match under
// the first child wins over a direct second child. The root's own name is not compared, and the
// root must not be null.
eng::Node* findDescendant(eng::Node* root, const std::string& name) {
    for (eng::Node* child : root->getChildren()) {
        if (child->getName() == name) return child;
        if (eng::Node* found = findDescendant(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

// The instance is created on first use and is not deleted here; the nothrow form makes a failed
// allocation yield null instead of an exception.
GTools* GTools::getInstance() {
    static GTools* instance = new (std::nothrow) GTools();
    return instance;
}

// ---- layout ----

void GTools::applyLayoutCode(eng::Node* node, int code) {
    if (!node) return;
    const eng::Size win = winSize();
    // The edge codes treat the current position as one authored for 960x640. Applying such a code
    // again to an already moved node shifts it again whenever the window differs from that size.
    eng::Vec2 p = node->getPosition();
    switch (code) {
        // Keeps the authored distance to the top edge: y 600 is 40 below 640, so in a window 720
        // high it becomes 680.
        case LAYOUT_TOP: node->setPosition(p.x, win.height - (640.f - p.y)); break;
        case LAYOUT_BOTTOM:
        // Authored coordinates already count from the left and bottom edges, so these codes write
        // the position back unchanged.
        case LAYOUT_LEFT: node->setPosition(p); break;
        // Keeps the distance to the right edge: x 900 is 60 short of 960, so in a window 1152 wide
        // it becomes 1092.
        case LAYOUT_RIGHT: node->setPosition(win.width - (960.f - p.x), p.y); break;
        case LAYOUT_CENTER: node->setPosition(win.width / 2, win.height / 2); break;
        case LAYOUT_CENTER_X:
        case LAYOUT_CENTER_X_BOTTOM: node->setPosition(win.width / 2, p.y); break;
        case LAYOUT_CENTER_Y:
        case LAYOUT_CENTER_Y_LEFT: node->setPosition(p.x, win.height / 2); break;
        case LAYOUT_CENTER_X_TOP: node->setPosition(win.width / 2, win.height - (640.f - p.y)); break;
        case LAYOUT_CENTER_Y_RIGHT: node->setPosition(win.width - (960.f - p.x), win.height / 2); break;
        case LAYOUT_SCALE:
            // Multiplies the scale the node already has, so an authored scale survives but a
            // second call compounds: with a factor of 1.2, 1 becomes 1.2 and then 1.44.
            node->setScaleX(node->getScaleX() * GAME_SCALE_X);
            node->setScaleY(node->getScaleY() * GAME_SCALE_Y);
            break;
        case LAYOUT_SCALE_X: node->setScaleX(node->getScaleX() * GAME_SCALE_X); break;
        case LAYOUT_SCALE_Y: node->setScaleY(node->getScaleY() * GAME_SCALE_Y); break;
        // Proportional, unlike the edge codes: with a factor of 1.2, x 900 becomes 1080 rather
        // than 1092.
        case LAYOUT_POSITION: node->setPosition(p.x * GAME_SCALE_X, p.y * GAME_SCALE_Y); break;
        case LAYOUT_SIZE: {
            eng::Size s = node->getContentSize();
            node->setContentSize(eng::Size(s.width * GAME_SCALE_X, s.height * GAME_SCALE_Y));
            break;
        }
        default: break;  // unknown codes are skipped
    }
}

void GTools::autoLayoutNodeCodes(eng::Node* node, std::initializer_list<int> codes) {
    if (!node) return;
    for (int code : codes) {
        // Zero or a negative code ends the list, and codes after it are ignored. The others run in
        // order, each starting from the state the previous one left.
        if (code <= 0) break;
        applyLayoutCode(node, code);
    }
}

void GTools::layoutScale(eng::Node* node) { applyLayoutCode(node, LAYOUT_SCALE); }
void GTools::layoutScaleX(eng::Node* node) { applyLayoutCode(node, LAYOUT_SCALE_X); }
void GTools::layoutScaleY(eng::Node* node) { applyLayoutCode(node, LAYOUT_SCALE_Y); }

// Stretches position and content size but leaves the node's scale alone. Both steps multiply
// current values, so this is meant to run once per node.
void GTools::nodeReLayout(eng::Node* node) {
    applyLayoutCode(node, LAYOUT_POSITION);
    applyLayoutCode(node, LAYOUT_SIZE);
}

void GTools::layoutTop(eng::Node* node) { applyLayoutCode(node, LAYOUT_TOP); }
void GTools::layoutBottom(eng::Node* node) { applyLayoutCode(node, LAYOUT_BOTTOM); }
void GTools::layoutLeft(eng::Node* node) { applyLayoutCode(node, LAYOUT_LEFT); }
void GTools::layoutRight(eng::Node* node) { applyLayoutCode(node, LAYOUT_RIGHT); }
void GTools::layoutCenter(eng::Node* node) { applyLayoutCode(node, LAYOUT_CENTER); }
void GTools::adjustLayoutPostion(eng::Node* node) {}

// ---- world space ----

eng::Rect GTools::toWorldRect(eng::Node* node) {
    if (!node) return eng::Rect::ZERO;
    // The rectangle starts at the node's own origin, and the transform then brings in the position
    // and scale of the node and its ancestors.
    const eng::Size s = node->getContentSize();
    return node->getNodeToWorldTransform().apply(eng::Rect(0, 0, s.width, s.height));
}

eng::Vec2 GTools::toWorldPoint(eng::Node* node) {
    if (!node) return eng::Vec2::ZERO;
    // A node's position is expressed in its parent's space, so the parent does the conversion; a
    // node without a parent has its position returned as it is.
    eng::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// ---- time ----

int64_t GTools::currentMachineTime() { return static_cast<int64_t>(std::floor(eng::Clock::nowSeconds())); }

// Local hour and minute on a 24-hour clock, zero-padded and joined by a slash, such as "14/05".
std::string GTools::currentTime() {
    std::time_t now = static_cast<std::time_t>(currentMachineTime());
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%02d", tm.tm_hour, tm.tm_min);
    return buf;
}

// Minutes wrap at 60 and hours are dropped: 3725 seconds is 62 minutes and 5 seconds, which gives
// "2:05".
std::string GTools::intToTime(int seconds) {
    int minutes = (seconds / 60) % 60;
    int rest = seconds % 60;
    char buf[32];
    std::snprintf(buf, sizeof buf, rest <= 9 ? "%d:0%d" : "%d:%d", minutes, rest);
    return buf;
}

// ---- frame animations ----

bool GTools::addAnimation(const std::string& prefix, const std::string& name, int count) {
    std::vector<eng::SpriteFrame*> frames;
    eng::SpriteFrameCache* cache = eng::SpriteFrameCache::getInstance();
    // The numbers start at 01 and count itself is excluded: a count of 5 asks for the four frames
    // 01 to 04.
    for (int i = 1; i < count; ++i) {
        char frameName[512];
        std::snprintf(frameName, sizeof frameName, "%s%02d.png", prefix.c_str(), i);
        eng::SpriteFrame* frame = cache->getSpriteFrameByName(frameName);
        // The first missing frame ends the run, so an animation can be shorter than asked for, and
        // frames after a gap are not used.
        if (!frame) break;
        frames.push_back(frame);
    }
    // Without a single frame nothing is registered under the name, and the caller learns it from
    // the false result.
    if (frames.empty()) return false;
    eng::Animation* animation = eng::Animation::createWithSpriteFrames(frames, 0.1f, 1);
    if (!animation) return false;
    eng::AnimationCache::getInstance()->addAnimation(animation, name);
    return true;
}

void GTools::removeAnimation(const std::string& name) { eng::AnimationCache::getInstance()->removeAnimation(name); }

// ---- texts ----

std::vector<std::string> GTools::split(const std::string& text, const std::string& delimiter) {
    return jor::JorUtils::split(text, delimiter);
}

std::string GTools::getStrInPatternString(const std::string& text, const std::string& delimiter, int index) {
    std::vector<std::string> pieces = split(text, delimiter);
    // An index out of range gives the empty text, which a caller cannot tell from a piece that is
    // itself empty.
    if (index < 0 || static_cast<size_t>(index) >= pieces.size()) return "";
    return pieces[static_cast<size_t>(index)];
}

// ---- scene helpers ----

void GTools::screenSplash() {
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) return;
    const eng::Size win = winSize();
    eng::LayerColor* flash = eng::LayerColor::create(eng::Color4B(255, 255, 255, 255), win.width, win.height);
    if (!flash) return;
    scene->addChild(flash, 100);
    // The sequence removes the layer once the half-second fade ends; without that step each splash
    // would leave an invisible layer in the scene.
    flash->runAction(eng::Sequence::create(eng::FadeOut::create(0.5f), eng::RemoveSelf::create()));
}

void GTools::setWidgetZOrder(eng::Node* root, const std::string& name, int z) {
    if (!root) return;
    // Changes just the first match in findDescendant's order; an unknown name changes nothing.
    if (eng::Node* widget = findDescendant(root, name)) widget->setLocalZOrder(z);
}

eng::Color4B GTools::pixelOfRGBA(const uint8_t* data, size_t dataSize, int width, int height, const eng::Vec2& point) {
    // Also the result for unreadable input, so it looks the same as a fully transparent black
    // pixel.
    const eng::Color4B none(0, 0, 0, 0);
    if (!data || width <= 0 || height <= 0) return none;
    // NaN would slip through the comparisons below, and casting it to an integer is undefined.
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) return none;
    // Column and row as the game has always read them: one less than the truncated point.
    double cx = std::trunc(static_cast<double>(point.x)) - 1;
    // Staying in double until the range check is done lets huge coordinates be compared without
    // overflowing an integer.
    double cy = std::trunc(static_cast<double>(point.y)) - 1;
    // Coordinates below 2 all land on index 0: 1.9 truncates to 1 and gives 0, while 0.5 gives -1
    // and is raised to 0.
    if (cx < 0) cx = 0;
    if (cy < 0) cy = 0;
    // A point beyond the image reads nothing rather than memory past its rows.
    if (cx >= width || cy >= height) return none;
    // Four bytes per pixel, row after row: in an image 10 wide, point (3, 2) is column 2 of row 1,
    // pixel 12, byte 48.
    size_t offset = (static_cast<size_t>(cy) * static_cast<size_t>(width) + static_cast<size_t>(cx)) * 4;
    // Guards the buffer length, not the format; the caller has to supply RGBA data.
    if (offset + 4 > dataSize) return none;
    return eng::Color4B(data[offset], data[offset + 1], data[offset + 2], data[offset + 3]);
}

eng::Color4B GTools::getSpriteColor4BByPixel(eng::Image* image, const eng::Vec2& point) {
    if (!image) return eng::Color4B(0, 0, 0, 0);
    return pixelOfRGBA(image->getData(), image->getDataLen(), image->getWidth(), image->getHeight(), point);
}

// ---- integer lists ----

int GTools::findValueInList(const std::vector<int>& list, int value) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == value) return static_cast<int>(i);
    return -1;
}

std::vector<int> GTools::randomIndexFromList(const std::vector<int>& list, int count) {
    std::vector<int> picked;
    // The result holds positions in the list, not its values. Count must be above 0 and below the
    // list size; asking for 5 out of 5 gives an empty result.
    if (count <= 0 || static_cast<size_t>(count) >= list.size()) return picked;
    const int size = static_cast<int>(list.size());
    // Repeated positions are drawn again. The loop can finish because count is smaller than the
    // size, so an unused position remains. Equal values at different positions can still both be
    // picked.
    while (static_cast<int>(picked.size()) < count) {
        int index = std::rand() % size;
        if (findValueInList(picked, index) < 0) picked.push_back(index);
    }
    return picked;
}

// ---- ads ----

void GTools::endRandomPopAd() {
    _lastPopAdTime = static_cast<int64_t>(static_cast<int32_t>(currentMachineTime()));
    _popAdCounter = 0;
}

bool GTools::nativeAdArea(int type, AdRect* out) {
    const eng::Size win = winSize();
    // Half the window in frame pixels: a design height of 640 with a factor of 2 gives 640.
    const int halfH = static_cast<int>(win.height / 2 * GAME_DESTINY_Y);
    const int halfW = static_cast<int>(win.width / 2 * GAME_DESTINY_X);
    AdRect r;
    switch (type) {
        case 0: r = {-1, halfH, -1, halfH}; break;
        case 1: r = {-1, 0, -1, halfH}; break;
        case 2: r = {0, 0, halfW, -1}; break;
        case 3: r = {halfW, 0, halfW, -1}; break;
        // An unknown type leaves out untouched, so callers have to check the result before using
        // it.
        default: return false;
    }
    // A null out is accepted, which turns the call into a plain check of the type.
    if (out) *out = r;
    return true;
}

GTools::AdRect GTools::toScreenRect(const eng::Rect& rect, bool fullWidth) {
    AdRect r;
    // With fullWidth x becomes -1, while the width is still computed from the rectangle. The casts
    // drop fractions: 100.7 at factor 1 gives 100.
    r.x = fullWidth ? -1 : static_cast<int>(rect.origin.x * GAME_DESTINY_X);
    r.y = static_cast<int>(rect.origin.y * GAME_DESTINY_Y);
    r.width = static_cast<int>(rect.size.width * GAME_DESTINY_X);
    r.height = static_cast<int>(rect.size.height * GAME_DESTINY_Y);
    return r;
}

void GTools::showNativeAd(int type, bool flag) {
    AdRect r;
    // r is filled only when the type is known, so for other types no ad request is sent.
    if (nativeAdArea(type, &r)) JorSDK::getInstance()->showNativeAdWithRect(r.x, r.y, r.width, r.height, 0);
}

void GTools::showNativeWithRect(const eng::Rect& rect, bool fullWidth) {
    AdRect r = toScreenRect(rect, fullWidth);
    JorSDK::getInstance()->showNativeAdWithRect(r.x, r.y, r.width, r.height, 0);
}

void GTools::showOptAdWithRect(const eng::Rect& rect) {
    // Passing false keeps the real x, so this ad sits exactly where the design rectangle maps to.
    AdRect r = toScreenRect(rect, false);
    JorSDK::getInstance()->showOptAD(r.x, r.y, r.width, r.height);
}

// ---- skeleton ----

void GTools::changeAttachment(eng::SkeletonAnimation* skeleton, const std::string& slot, const std::string& attachment,
                              const std::string& file) {
    // A null skeleton ends the call here, before SetSlotTexture receives it.
    if (!skeleton) return;
    SetSlotTexture(skeleton, slot, attachment, file);
}
