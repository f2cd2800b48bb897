#include "engine/ui/Helper.h"

namespace eng::ui {

namespace {

template <class Pred>
Node* findFirst(Node* root, const Pred& pred) {
    if (!root) return nullptr;
    if (pred(root)) return root;
    // Node's own child list: a scroll view's content is reached through its inner container.
    for (Node* child : root->Node::getChildren()) {
        if (Node* found = findFirst(child, pred)) return found;
    }
    return nullptr;
}

}  // namespace

// An empty name never matches: unnamed nodes are not "found by name".
Node* findNodeByName(Node* root, const std::string& name) {
    if (name.empty()) return nullptr;
    return findFirst(root, [&](Node* n) { return n->getName() == name; });
}

Node* findNodeByTag(Node* root, int tag) {
    return findFirst(root, [&](Node* n) { return n->getTag() == tag; });
}

Widget* Helper::seekWidgetByName(Node* root, const std::string& name) {
    if (name.empty()) return nullptr;
    return static_cast<Widget*>(
        findFirst(root, [&](Node* n) { return n->getName() == name && dynamic_cast<Widget*>(n); }));
}

Widget* Helper::seekWidgetByTag(Node* root, int tag) {
    return static_cast<Widget*>(
        findFirst(root, [&](Node* n) { return n->getTag() == tag && dynamic_cast<Widget*>(n); }));
}

}  // namespace eng::ui
