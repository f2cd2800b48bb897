#pragma once
// A loading bar: an image shown from one end up to a percentage of its width. The percentage
// is clamped to 0..100 (NaN reads as 0). With its size ignored (the default) the content size
// is the image's size. getFilledRect() says which part of the bar shows, in the bar's own
// coordinates. Anchored at its centre by default.

#include <string>

#include "engine/ui/ImageSource.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class LoadingBar : public Widget {
public:
    // LEFT: fills from the left edge; RIGHT: from the right edge.
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& file, float percent = 0);
    static LoadingBar* create(const std::string& file, TextureResType type, float percent = 0);

    void loadTexture(const std::string& file, TextureResType type = TextureResType::LOCAL);
    const std::string& getRenderFile() const { return _image.getFile(); }
    const ImageSource& getImage() const { return _image; }
    Texture2D* getTexture() const { return _image.getTexture(); }

    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }
    // The filled part of the content rectangle.
    Rect getFilledRect() const;

    void setScale9Enabled(bool enabled) { _scale9 = enabled; }
    bool isScale9Enabled() const { return _scale9; }
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }

    Size getVirtualRendererSize() const override;
    std::string getDescription() const override { return "LoadingBar"; }

protected:
    LoadingBar() = default;
    bool init() override;
    Widget* createCloneInstance() const override;
    void copySpecialProperties(const Widget* model) override;

    ImageSource _image;
    float _percent = 100;
    Direction _direction = Direction::LEFT;
    bool _scale9 = false;
    Rect _capInsets;
};

}  // namespace eng::ui
