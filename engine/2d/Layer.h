#pragma once
// Layers: full-window containers. Like scenes they ignore the anchor for positioning and take
// the window size as their content size when created.

#include "engine/2d/Node.h"

namespace eng {

class Layer : public Node {
public:
    // Autoreleased, sized to the director's window.
    static Layer* create();

protected:
    Layer() = default;
    bool init() override;
};

// A layer filled with one colour. The colour's alpha is the layer's opacity.
class LayerColor : public Layer {
public:
    // Transparent black, window-sized.
    static LayerColor* create();
    // Window-sized.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);
    // Colour and opacity in one value.
    Color4B getColor4B() const { return Color4B(_realColor, _realOpacity); }

protected:
    LayerColor() = default;
    bool init() override;
    bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
};

}  // namespace eng
