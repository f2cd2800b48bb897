#pragma once
// The item-received pop-up: the item's icon over a turning light with two particle bursts and,
// for a count of 1 or more, a "+count" text rising from the icon. Sound 55 when built.
//
// It covers the window with a dim layer that takes every touch; the first completed tap
// anywhere calls the close callback with the pop-up and then removes the pop-up from its
// parent (no closing animation). The caller adds it to one of its own forms, usually at z
// order 10. Built in code; it loads no layout file. The back key is taken and ignored.

#include <functional>
#include <string>

#include "Core/Property.h"
#include "GUI/Form.h"
#include "engine/ui/Widget.h"

namespace eng {
namespace ui {
class ImageView;
class Label;
class Layout;
}  // namespace ui
}  // namespace eng

class BuySuccessForm : public Form {
public:
    using CloseCallback = std::function<void(eng::Ref* popup)>;

    static constexpr const char* kLightImage = "imgs/Common/ani_common_light.png";
    static constexpr const char* kParticleUnlock = "animation/effect_jiesuo.plist";
    static constexpr const char* kParticleStars = "animation/effect_huodedaoju_star2.plist";
    static constexpr const char* kCountFont = "fonts/ARLRDBD.TTF";

    // A built, autoreleased pop-up; null when initialisation fails. `scale` applies to the icon.
    static BuySuccessForm* create(const std::string& icon, eng::ui::TextureResType type, float scale,
                                  CloseCallback onClose, int count);

    BuySuccessForm();
    using Form::init;
    bool init(const std::string& icon, eng::ui::TextureResType type, float scale, CloseCallback onClose, int count);

    JOR_PROPERTY(int, Number)

public:
    void createUI();
    // Adds the pop-up to the running scene at z order 10.
    void show();

    // ---- nodes, for tests (null until built; the count text is null without a count) ----
    eng::ui::Layout* getTouchLayer() const { return _touchLayer; }
    eng::ui::ImageView* getLight() const { return _light; }
    eng::ui::ImageView* getIcon() const { return _icon; }
    eng::ui::Label* getCountLabel() const { return _countLabel; }

private:
    void onTouchLayer(eng::Ref* sender, eng::ui::Widget::TouchEventType type);

    std::string _iconPath;
    eng::ui::TextureResType _texType = eng::ui::TextureResType::LOCAL;
    float _iconScale = 1.f;
    CloseCallback _onClose;

    eng::ui::Layout* _touchLayer = nullptr;
    eng::ui::ImageView* _light = nullptr;
    eng::ui::ImageView* _icon = nullptr;
    eng::ui::Label* _countLabel = nullptr;  // removes itself at the end of its rise
    bool _closed = false;
};
