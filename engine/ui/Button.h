#pragma once
// A button: three images (normal, pressed, disabled) and an optional title text. It shows the
// pressed image while highlighted (a touch down inside it) and the disabled image while not
// bright (setEnabled(false) also clears bright). With its size ignored (the default) its
// content size is the normal image's size. Touch is on by default.
// Pressed action: when enabled, the shown image is zoomed by (1 + zoom scale) while pressed;
// that is the renderer's scale (getRendererScale), never the button node's own scale, so it
// does not fight the game's press animations. Anchored at its centre by default.

#include <string>

#include "engine/ui/ImageSource.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Button : public Widget {
public:
    enum class State { NORMAL, PRESSED, DISABLED };

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const ImageSource& getNormalImage() const { return _normal; }
    const ImageSource& getPressedImage() const { return _pressed; }
    const ImageSource& getDisabledImage() const { return _disabled; }

    // What the button shows now, and the image of that state (falling back to the normal image
    // when the state has none).
    State getCurrentState() const;
    const ImageSource& getCurrentImage() const;

    void setTitleText(const std::string& text) { _titleText = text; }
    const std::string& getTitleText() const { return _titleText; }
    void setTitleFontName(const std::string& font) { _titleFont = font; }
    const std::string& getTitleFontName() const { return _titleFont; }
    void setTitleFontSize(float size) { _titleFontSize = size; }
    float getTitleFontSize() const { return _titleFontSize; }
    void setTitleColor(const Color3B& color) { _titleColor = color; }
    const Color3B& getTitleColor() const { return _titleColor; }

    void setPressedActionEnabled(bool enabled) { _pressedActionEnabled = enabled; }
    bool isPressedActionEnabled() const { return _pressedActionEnabled; }
    // Extra zoom while pressed (0.1 = 10 % larger).
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }
    // 1, or 1 + zoom scale while pressed with the pressed action on.
    float getRendererScale() const;

    void setScale9Enabled(bool enabled) { _scale9 = enabled; }
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }

    Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "Button"; }

protected:
    Button() = default;
    bool init() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

    ImageSource _normal, _pressed, _disabled;
    std::string _titleText, _titleFont;
    float _titleFontSize = 14;
    Color3B _titleColor = Color3B::WHITE;
    bool _pressedActionEnabled = false;
    float _zoomScale = 0.1f;
    bool _scale9 = false;
    Rect _capInsets;
};

}  // namespace eng::ui
