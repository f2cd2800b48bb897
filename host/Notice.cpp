#include "Notice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "engine/2d/Scene.h"
#include "engine/base/Director.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/Widget.h"

namespace host {

namespace {

const char* const kFont = "fonts/ARLRDBD.TTF";  // the game's own

struct Shown {
    const char* key;
    const char* text;
};

// Activity methods that open a page of the phone.
const Shown kPages[] = {
    {"showParentsMail", "The parents' page opens here on a phone"},
    {"showFacebook", "The social page opens here on a phone"},
    {"comment", "The store's rating page opens here on a phone"},
    {"share", "Sharing opens here on a phone"},
    {"sendEmail", "The mail app opens here on a phone"},
    {"ExitAD", "A phone leaves the game here: close the window to quit"},
};

// Buttons of the game with no action of their own: the phone's shell answers them.
const Shown kShellButtons[] = {
    {"Img_MoreGame", "More games open here on a phone"},
    {"Img_Giftbox", "The gift opens here on a phone"},
};

const char* shellNotice(const std::string& name) {
    for (const Shown& s : kShellButtons)
        if (name == s.key) return s.text;
    return nullptr;
}

// Each shell button of the running scene that is following a touch now.
void forEachHeldShellButton(const std::function<void(eng::ui::Widget*)>& fn) {
    std::function<void(eng::Node*)> walk = [&](eng::Node* node) {
        auto* w = dynamic_cast<eng::ui::Widget*>(node);
        if (w && w->isTouchActive() && shellNotice(w->getName())) fn(w);
        for (eng::Node* child : node->getChildren()) walk(child);
    };
    if (eng::Node* scene = eng::Director::getInstance()->getRunningScene()) walk(scene);
}

}  // namespace

NoticeBoard& NoticeBoard::get() {
    static NoticeBoard board;
    return board;
}

void NoticeBoard::setOn(bool on) {
    _on = on;
    _text.clear();
    _framesLeft = 0;
    _held.clear();
}

void NoticeBoard::post(const std::string& text) {
    if (!_on || text.empty()) return;
    _text = text;
    _framesLeft = kShowFrames;
}

std::string NoticeBoard::forActivityMethod(const std::string& method) {
    for (const Shown& s : kPages)
        if (method == s.key) return s.text;
    return "";
}

std::string NoticeBoard::forPayout(long coins) {
    return "An offer-wall payout of " + std::to_string(coins) + " coins arrived";
}

std::string NoticeBoard::forVideo(float seconds) {
    char text[96];
    std::snprintf(text, sizeof text, "A rewarded video plays here on a phone (%.0f s)", seconds);
    return text;
}

void NoticeBoard::touchBegan(int id) {
    if (!_on) return;
    _held.erase(id);
    forEachHeldShellButton([&](eng::ui::Widget* w) {
        for (const auto& held : _held)
            if (held.second == w->getName()) return;  // another finger's
        _held[id] = w->getName();
    });
}

void NoticeBoard::touchEnded(int id, const eng::Vec2& worldPoint) {
    auto it = _held.find(id);
    if (it == _held.end()) return;
    const std::string name = it->second;
    _held.erase(it);
    // Released over the button: the game sees a tap on it.
    bool tapped = false;
    forEachHeldShellButton([&](eng::ui::Widget* w) {
        tapped =
            tapped || (w->getName() == name && w->hitTest(worldPoint) && w->isClippingParentContainsPoint(worldPoint));
    });
    if (tapped) post(shellNotice(name));
}

void NoticeBoard::touchCancelled(int id) { _held.erase(id); }

void NoticeBoard::frameShown() {
    if (_framesLeft > 0 && --_framesLeft == 0) _text.clear();
}

eng::Canvas drawNotice(const std::string& text, int frameHeight, int maxWidth) {
    // Sized to the frame as shown, so it reads the same in a small window and a large one.
    const float size = std::max(12.f, std::round(frameHeight * 0.03f)), pad = size;
    eng::TextStyle style;
    style.font = kFont;
    style.fontSize = size;
    style.color = eng::Color4B::WHITE;
    style.alignH = eng::TextAlignH::CENTER;
    style.alignV = eng::TextAlignV::CENTER;
    style.wrapWidth = std::max(1.f, maxWidth - 2 * pad);
    eng::TextRenderer* fonts = eng::TextRenderer::getInstance();
    const eng::Size block = fonts->measure(text, style);
    const int w = std::clamp((int)std::ceil(block.width + 2 * pad), 1, std::max(1, maxWidth));
    const int h = (int)std::ceil(block.height + pad);
    eng::Canvas canvas(w, h);
    canvas.clear(eng::Color4B(20, 24, 36, 215));
    // Local space y up, as the renderer's nodes have it.
    fonts->drawText(canvas, eng::AffineTransform{1, 0, 0, -1, 0, (float)h}, eng::Rect(0, 0, (float)w, (float)h), text,
                    style, eng::Color4F(1, 1, 1, 1));
    return canvas;
}

}  // namespace host
