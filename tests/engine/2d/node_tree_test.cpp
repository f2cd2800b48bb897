/*
 * Pins down how a tree of nodes behaves: sibling order, lookup and removal, enter and exit,
 * ownership, cascading opacity and colour, and the tree walk. Many tests compare text: names()
 * joins the children's names in list order, and probes write their life cycle to a journal. Hooked
 * nodes edit the tree from inside onEnter or onExit, while the engine is still walking the list.
 * New nodes are autoreleased, so tests that care about destruction run a frame first, which leaves
 * the parent or an explicit retain() as the owner.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Layer.h"
#include "support/CoreFixture.h"

using namespace coretest;
using eng::Node;
using Journal = std::vector<std::string>;

namespace {

// With one-letter names the result pictures the order: "beacfd" means b, e, a, c, f, d.
std::string names(const Node* parent) {
    std::string s;
    for (Node* c : parent->getChildren()) s += c->getName();
    return s;
}

// The caller gets no reference of its own: add the node to a parent or retain it before the next
// frame.
Node* named(const std::string& name) {
    Node* n = Node::create();
    n->setName(name);
    return n;
}

// A node that runs a hook from its onEnter or onExit.
class Hooked : public Node {
public:
    static Hooked* create(const std::string& name) {
        auto* h = new Hooked();
        h->setName(name);
        h->autorelease();
        return h;
    }
    // Either may stay empty, and calling an empty std::function throws, hence the checks below.
    // The tests' hooks capture locals by reference, so they must not fire once the test body has
    // ended.
    std::function<void(Hooked*)> onEnterHook, onExitHook;
    void onEnter() override {
        Node::onEnter();
        // Comes last, so nothing here touches the node after a hook that removed it.
        if (onEnterHook) onEnterHook(this);
    }
    void onExit() override {
        // Runs ahead of the base exit, so the hook edits the tree before this node's own exit is
        // done.
        if (onExitHook) onExitHook(this);
        Node::onExit();
    }
};

}  // namespace

class NodeTree : public CoreTest {};

TEST_F(NodeTree, DrawOrderIsZThenArrivalAndStaysStable) {
    Node* p = Node::create();
    // Names a..f with z 0, -1, 0, 2, -1, 0.
    const int zs[] = {0, -1, 0, 2, -1, 0};
    // Sorted by z this gives b, e at -1, then a, c, f at 0, then d at 2, each group in order of
    // arrival.
    for (int i = 0; i < 6; ++i) p->addChild(named(std::string(1, static_cast<char>('a' + i))), zs[i]);
    EXPECT_EQ(names(p), "beacfd");
    // A child keeps its own z when added without one.
    Node* g = named("g");
    g->setLocalZOrder(-1);
    p->addChild(g);
    EXPECT_EQ(names(p), "begacfd");
    // Reordering puts the child after its new peers; re-setting the same z changes nothing.
    p->getChildByName("a")->setLocalZOrder(-1);
    // The text is unchanged although a has moved: last of the z -1 group is the same place as
    // first of the z 0 group.
    EXPECT_EQ(names(p), "begacfd");
    p->getChildByName("a")->setLocalZOrder(0);
    // Going back does not restore the old place: a is now the newest at z 0, behind c and f.
    EXPECT_EQ(names(p), "begcfad");
    p->getChildByName("b")->setLocalZOrder(-1);
    EXPECT_EQ(names(p), "begcfad");
    // Unlike setLocalZOrder(), reorderChild() with an unchanged z counts as a new arrival, so c
    // goes behind f and a.
    p->reorderChild(p->getChildByName("c"), 0);
    EXPECT_EQ(names(p), "begfacd");
    p->getChildByName("d")->setLocalZOrder(-5);
    EXPECT_EQ(names(p), "dbegfac");
    // Sorting many equal keys again keeps them in arrival order.
    Node* q = Node::create();
    for (int i = 0; i < 200; ++i) {
        Node* n = Node::create();
        n->setTag(i);
        // Gives 67 children with z 0, 67 with z 1 and 66 with z 2. A short list may come out right
        // even from an unstable sort; a long one with many equal keys is a real test.
        q->addChild(n, i % 3);
    }
    Node* moved = q->getChildren().front();  // tag 0, z 0
    q->reorderChild(moved, 0);
    const auto& kids = q->getChildren();
    for (size_t i = 1; i < kids.size(); ++i) {
        ASSERT_LE(kids[i - 1]->getLocalZOrder(), kids[i]->getLocalZOrder());
        if (kids[i - 1]->getLocalZOrder() == kids[i]->getLocalZOrder()) {
            // Strictly less: two siblings with the same z may not share an arrival number.
            ASSERT_LT(kids[i - 1]->getOrderOfArrival(), kids[i]->getOrderOfArrival());
        }
    }
    EXPECT_EQ(kids[66], moved);  // last of the 67 with z 0
}

TEST_F(NodeTree, LookupsAndRemovals) {
    Node* p = Node::create();
    // x and y share tag 7. x is added first but has the higher z, so y comes first in the list.
    p->addChild(named("x"), 1, 7);
    p->addChild(named("y"), 0, 7);
    // A string as third argument renames the child: z answers to "zed" from here on.
    p->addChild(named("z"), 0, "zed");
    Node* grandchild = named("deep");
    p->getChildByName("x")->addChild(grandchild);
    EXPECT_EQ(p->getChildByTag(7)->getName(), "y");  // first in draw order
    EXPECT_EQ(p->getChildByName("zed"), p->getChildren()[1]);
    EXPECT_EQ(p->getChildByName("deep"), nullptr);  // direct children only
    EXPECT_EQ(p->getChildByName(""), nullptr);
    EXPECT_EQ(p->getChildByTag(99), nullptr);
    // Takes out the first match only: y goes, while x keeps its place with the same tag.
    p->removeChildByTag(7);
    EXPECT_EQ(names(p), "zedx");
    p->removeChildByName("zed");
    p->removeChildByName("nothing");  // logged, nothing happens
    EXPECT_EQ(names(p), "x");
    EXPECT_EQ(grandchild->getParent()->getParent(), p);
    // A node with a parent is refused elsewhere; so is an ancestor.
    Node* other = Node::create();
    other->addChild(grandchild);
    EXPECT_EQ(grandchild->getParent(), p->getChildByName("x"));
    // p stands above grandchild, so accepting it would close a loop that no walk down the tree
    // could leave.
    grandchild->addChild(p);
    EXPECT_EQ(p->getParent(), nullptr);
    p->removeAllChildren();
    EXPECT_EQ(p->getChildrenCount(), 0u);
}

TEST_F(NodeTree, EnterAndExitReachTheWholeSubtree) {
    eng::Scene* scene = runScene();
    Probe* a = Probe::create("a", &j);
    a->addChild(Probe::create("b", &j));
    a->getChildByName("b")->addChild(Probe::create("c", &j));
    scene->addChild(a);
    // The journal runs from the deepest node up on entering, and from the top down on exit.
    EXPECT_EQ(j, (Journal{"enter c", "enter b", "enter a"}));
    EXPECT_TRUE(a->getChildByName("b")->getChildByName("c")->isRunning());
    j.clear();
    // Without cleanup the subtree only exits and can be added again below. No frame runs in
    // between, so the pool still keeps it alive.
    a->removeFromParentAndCleanup(false);
    EXPECT_EQ(j, (Journal{"exit a", "exit b", "exit c"}));
    j.clear();
    scene->addChild(a);
    a->removeFromParent();
    // Cleanup starts only after the whole subtree has exited, again from the top down.
    EXPECT_EQ(j, (Journal{"enter c", "enter b", "enter a", "exit a", "exit b", "exit c", "cleanup a", "cleanup b",
                          "cleanup c"}));
}

TEST_F(NodeTree, CallbacksMayRemoveNodesDuringTheWalk) {
    eng::Scene* scene = runScene();
    // Each of these hooks removes nodes from the very list being walked.
    Node* parent = Node::create();
    // Keeps the parent alive through the frame before it joins the scene and after it leaves; the
    // release() at the end is its counterpart.
    parent->retain();
    Hooked* first = Hooked::create("first");
    Hooked* second = Hooked::create("second");
    Hooked* third = Hooked::create("third");
    parent->addChild(first);
    parent->addChild(second);
    parent->addChild(third);
    bool thirdEntered = false;
    first->onEnterHook = [&](Hooked* self) {
        self->removeFromParent();   // itself: its last owner lets go
        third->removeFromParent();  // a later sibling, not entered yet
    };
    third->onEnterHook = [&](Hooked*) { thirdEntered = true; };
    frames(1);  // the pool lets go: the parent owns them alone
    // The walk over three children loses the first and third on the way, and second must still
    // enter. Both removed nodes had the parent as last owner, so first and third are not to be
    // used after this.
    scene->addChild(parent);
    EXPECT_FALSE(thirdEntered);
    EXPECT_EQ(names(parent), "second");
    EXPECT_TRUE(second->isRunning());

    // During exit: a child removes an earlier sibling (already gone through) and a later one.
    Hooked* x = Hooked::create("x");
    Hooked* y = Hooked::create("y");
    parent->addChild(x);
    parent->addChild(y);
    // Drops the pool's references again, so a removal inside the exit hook releases the last
    // owner's hold on second and y.
    frames(1);
    bool yExited = false;
    y->onExitHook = [&](Hooked*) { yExited = true; };
    x->onExitHook = [&](Hooked*) {
        second->removeFromParent();
        y->removeFromParent();
    };
    scene->removeChild(parent);
    EXPECT_TRUE(yExited);  // once, by its own removal
    // x is still attached: taking the parent out of the scene does not break up the parent's own
    // child list.
    EXPECT_EQ(names(parent), "x");
    EXPECT_FALSE(x->isRunning());
    EXPECT_FALSE(parent->isRunning());
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    parent->release();
}

TEST_F(NodeTree, RemoveAllChildrenSurvivesHooksThatEditTheList) {
    eng::Scene* scene = runScene();
    Node* parent = Node::create();
    scene->addChild(parent);
    Hooked* a = Hooked::create("a");
    Hooked* b = Hooked::create("b");
    Hooked* c = Hooked::create("c");
    parent->addChild(a);
    parent->addChild(b);
    parent->addChild(c);
    frames(1);
    // While a is being removed, c goes early and a new sibling arrives, so the list both shrinks
    // and grows under the removal.
    a->onExitHook = [&](Hooked*) {
        c->removeFromParent();
        parent->addChild(named("late"));  // arrives during the removal: stays
    };
    // Covers the children present when the call starts: a and b go, c has gone through the hook,
    // and "late" is left.
    parent->removeAllChildren();
    EXPECT_EQ(names(parent), "late");
    // The parent is still running, so a child added in the middle of the removal enters like any
    // other.
    EXPECT_TRUE(parent->getChildByName("late")->isRunning());
}

TEST_F(NodeTree, UserObjectLivesAndDiesWithTheNode) {
    Node* n = Node::create();
    n->retain();
    Probe* data = Probe::create("data", &j);
    n->setUserObject(data);
    n->setUserObject(data);  // same object: no change in ownership
    // Now the node alone holds data. Had the second setUserObject() given up a reference, a "dtor"
    // entry would show in the journal.
    frames(1);
    EXPECT_EQ(n->getUserObject(), data);
    EXPECT_TRUE(j.empty());
    Probe* other = Probe::create("other", &j);
    n->setUserObject(other);
    // The replaced object dies inside setUserObject(), with no frame needed.
    EXPECT_EQ(j, (Journal{"dtor data"}));
    n->release();
    // other was made after the last frame, so the pool still holds it when n dies; this frame lets
    // it go.
    frames(1);
    EXPECT_EQ(j, (Journal{"dtor data", "dtor other"}));
}

TEST_F(NodeTree, CascadeOpacityAndColor) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setOpacity(128);
    mid->setOpacity(128);
    EXPECT_EQ(mid->getDisplayedOpacity(), 128);  // no cascade yet
    root->setCascadeOpacityEnabled(true);
    // Displayed opacity is the product over 255: 128 x 128 / 255 = 64.25, cut to 64.
    EXPECT_EQ(mid->getDisplayedOpacity(), 64);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 255);  // mid does not cascade
    mid->setCascadeOpacityEnabled(true);
    // The leaf multiplies by what mid displays, not by mid's own 128: 255 x 64 / 255 = 64.
    EXPECT_EQ(leaf->getDisplayedOpacity(), 64);
    root->setOpacity(0);
    EXPECT_EQ(leaf->getDisplayedOpacity(), 0);
    // Cascading changes the displayed value only; the node's own opacity stays as set.
    EXPECT_EQ(leaf->getOpacity(), 255);
    // A child added to a cascading parent takes the parent's value; removed, its own again.
    Node* late = Node::create();
    late->setOpacity(200);
    root->setOpacity(255);
    mid->addChild(late);
    // With root at 255, mid displays 128, and 200 x 128 / 255 = 100.4 gives 100.
    EXPECT_EQ(late->getDisplayedOpacity(), 100);
    mid->removeChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 200);
    root->setCascadeOpacityEnabled(false);
    EXPECT_EQ(mid->getDisplayedOpacity(), 128);

    root->setCascadeColorEnabled(true);
    root->setColor(eng::Color3B(255, 128, 0));
    mid->setColor(eng::Color3B(128, 255, 255));
    // Colours multiply channel by channel: 255 x 128, 128 x 255 and 0 x 255, each over 255, give
    // (128, 128, 0).
    EXPECT_EQ(mid->getDisplayedColor(), eng::Color3B(128, 128, 0));
    EXPECT_EQ(mid->getColor(), eng::Color3B(128, 255, 255));
    // Opacity and colour cascade by separate switches: mid passes on its opacity but not its
    // colour, so the leaf stays white.
    EXPECT_EQ(leaf->getDisplayedColor(), eng::Color3B::WHITE);
}

TEST_F(NodeTree, LayersAndScenesIgnoreTheAnchorAndFillTheWindow) {
    auto* layer = eng::LayerColor::create(eng::Color4B(10, 20, 30, 40));
    EXPECT_EQ(layer->getContentSize(), eng::Size(960, 640));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    // The four-part colour is split: red, green and blue become the node's colour and alpha its
    // opacity; getColor4B() joins them again.
    EXPECT_EQ(layer->getColor(), eng::Color3B(10, 20, 30));
    EXPECT_EQ(layer->getOpacity(), 40);
    EXPECT_EQ(layer->getColor4B(), eng::Color4B(10, 20, 30, 40));
    layer->changeWidthAndHeight(100, 50);
    EXPECT_EQ(layer->getContentSize(), eng::Size(100, 50));
    layer->setPosition(10, 20);
    // The origin sits at the position, whatever the anchor.
    EXPECT_EQ(layer->getBoundingBox(), eng::Rect(10, 20, 100, 50));
    auto* sized = eng::LayerColor::create(eng::Color4B::BLACK, 30, 40);
    EXPECT_EQ(sized->getContentSize(), eng::Size(30, 40));
    EXPECT_EQ(eng::LayerColor::create()->getOpacity(), 0);
    auto* scene = eng::Scene::create();
    EXPECT_EQ(scene->getContentSize(), eng::Size(960, 640));
    // The scene adds no offset of its own, so a point in it has the same world coordinates.
    EXPECT_EQ(scene->convertToWorldSpace(eng::Vec2(5, 5)), eng::Vec2(5, 5));
    // A scene is its own scene, while a node outside any scene has none.
    EXPECT_EQ(scene->getScene(), scene);
    EXPECT_EQ(Node::create()->getScene(), nullptr);
}

TEST_F(NodeTree, VisitTreeWalksInDrawOrder) {
    Node* root = named("r");
    Node* a = named("a");
    Node* b = named("b");
    root->addChild(a, 1);
    root->addChild(b, -1);
    a->addChild(named("a1"));
    std::string walk;
    root->visitTree([&](Node* n) { walk += n->getName() + " "; });
    // A node comes before its children, even one with a negative z such as b. Among siblings z
    // decides: b at -1 precedes a at 1 although it was added later.
    EXPECT_EQ(walk, "r b a a1 ");
}
