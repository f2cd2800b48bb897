#pragma once
// A running scene driven frame by frame at 1/60 s, for action tests.

#include <gtest/gtest.h>

#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/actions/Actions.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "support/EngineTestSupport.h"

namespace eng::test {

constexpr float kDt = engtest::kStep;

// A node that reports its destruction.
class ProbeNode : public Node {
public:
    static ProbeNode* create(bool* destroyed) {
        auto* n = new ProbeNode();
        n->_destroyed = destroyed;
        n->init();
        n->autorelease();
        return n;
    }
    ~ProbeNode() override {
        if (_destroyed) *_destroyed = true;
    }

private:
    bool* _destroyed = nullptr;
};

class ActionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        director()->reset();
        scene = engtest::runNewScene();
        ASSERT_TRUE(scene->isRunning());
    }
    void TearDown() override { director()->reset(); }

    static Director* director() { return Director::getInstance(); }
    Node* addNode() {
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    void frames(int n) { engtest::stepFrames(n); }
    // Frames until the node has no running action (at most `limit`), or -1.
    int framesUntilIdle(Node* node, int limit = 100000) {
        for (int i = 1; i <= limit; ++i) {
            director()->mainLoop(kDt);
            if (node->getNumberOfRunningActions() == 0) return i;
        }
        return -1;
    }

    Scene* scene = nullptr;
};

}  // namespace eng::test
