#pragma once
// A clipping node: its children are drawn only where the stencil node covers (or, inverted,
// only where it does not).
//
// The stencil is retained but is not a child: getChildren() does not list it and its parent
// stays null; its coordinates are this node's local space. It enters and exits the scene with
// the clipping node (a stencil that is already running through another parent is left alone),
// and cleanup() cleans it too (unless it has a parent of its own).
// Alpha threshold: stencil pixels with alpha above it count as covering; 1 (the default)
// means the stencil's whole shape counts. Clamped to 0..1.

#include "engine/2d/Node.h"

namespace eng {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;
    virtual bool init(Node* stencil);
    bool init() override { return init(nullptr); }

    Node* getStencil() const { return _stencil; }
    // Retained; the old one released (and made to exit if it entered with this node).
    void setStencil(Node* stencil);

    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold);
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

protected:
    ClippingNode() = default;

    Node* _stencil = nullptr;
    bool _stencilEntered = false;  // we called the stencil's onEnter and owe it an onExit
    float _alphaThreshold = 1;
    bool _inverted = false;
};

}  // namespace eng
