#include "engine/2d/ClippingNode.h"

namespace eng {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* c = new ClippingNode();
    if (!c->init(stencil)) {
        delete c;
        return nullptr;
    }
    c->autorelease();
    return c;
}

ClippingNode::~ClippingNode() {
    // Exit is owed only while running, which a node being destroyed no longer is; the stencil
    // just loses our reference.
    if (_stencil) _stencil->release();
}

bool ClippingNode::init(Node* stencil) {
    if (!Node::init()) return false;
    setStencil(stencil);
    return true;
}

void ClippingNode::setStencil(Node* stencil) {
    if (stencil == _stencil) return;
    if (stencil) stencil->retain();
    Node* old = _stencil;
    const bool oldEntered = _stencilEntered;
    _stencil = stencil;
    _stencilEntered = false;
    if (old) {
        if (oldEntered && old->isRunning()) {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        old->release();
    }
    if (_stencil && _running && !_stencil->isRunning()) {
        _stencil->onEnter();
        _stencil->onEnterTransitionDidFinish();
        _stencilEntered = true;
    }
}

void ClippingNode::setAlphaThreshold(float threshold) {
    if (!(threshold > 0)) threshold = 0;  // NaN too
    _alphaThreshold = threshold > 1 ? 1 : threshold;
}

void ClippingNode::onEnter() {
    Node::onEnter();
    // A stencil already running under another parent has its own life cycle.
    if (_stencil && !_stencil->isRunning()) {
        _stencil->onEnter();
        _stencilEntered = true;
    }
}

void ClippingNode::onEnterTransitionDidFinish() {
    Node::onEnterTransitionDidFinish();
    if (_stencil && _stencilEntered) _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart() {
    if (_stencil && _stencilEntered) _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit() {
    if (_stencil && _stencilEntered) {
        _stencilEntered = false;
        if (_stencil->isRunning()) _stencil->onExit();
    }
    Node::onExit();
}

void ClippingNode::cleanup() {
    // A stencil that also sits in another tree is that tree's to clean.
    if (_stencil && !_stencil->getParent()) _stencil->cleanup();
    Node::cleanup();
}

}  // namespace eng
