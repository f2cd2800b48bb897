#pragma once
// A panel: a widget container with an optional solid background and an optional background
// image. Nothing is drawn; the background is data for a renderer. The clipping flag makes
// touches outside the panel miss its descendants (and would clip their drawing).
// Panels keep their custom size (they never adapt to content) and are anchored at (0, 0);
// touch is off by default (a panel with touch on swallows the touches on its area).

#include <string>

#include "engine/ui/Widget.h"

namespace eng::ui {

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();

    void setBackGroundColorType(BackGroundColorType type) { _colorType = type; }
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color) { _backGroundColor = color; }
    const Color3B& getBackGroundColor() const { return _backGroundColor; }
    void setBackGroundColorOpacity(uint8_t opacity) { _backGroundOpacity = opacity; }
    uint8_t getBackGroundColorOpacity() const { return _backGroundOpacity; }

    // "" clears it. The image does not change the panel's size.
    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getBackGroundImageFile() const { return _backGroundImage; }
    TextureResType getBackGroundImageResType() const { return _backGroundImageType; }
    void setBackGroundImageScale9Enabled(bool enabled) { _backGroundScale9 = enabled; }
    bool isBackGroundImageScale9Enabled() const { return _backGroundScale9; }
    void setBackGroundImageCapInsets(const Rect& insets) { _backGroundCapInsets = insets; }
    const Rect& getBackGroundImageCapInsets() const { return _backGroundCapInsets; }

    virtual void setClippingEnabled(bool enabled) { _clippingEnabled = enabled; }
    bool isClippingEnabled() const { return _clippingEnabled; }

    // Panels never take their size from content.
    void ignoreContentAdaptWithSize(bool ignore) override {}

    std::string getDescription() const override { return "Panel"; }

protected:
    Layout() = default;
    bool init() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

    BackGroundColorType _colorType = BackGroundColorType::NONE;
    Color3B _backGroundColor = Color3B::WHITE;
    uint8_t _backGroundOpacity = 255;
    std::string _backGroundImage;
    TextureResType _backGroundImageType = TextureResType::LOCAL;
    bool _backGroundScale9 = false;
    Rect _backGroundCapInsets;
    bool _clippingEnabled = false;
};

}  // namespace eng::ui
