#pragma once
// Lookups over a node tree (an empty name finds nothing). Searches are depth first, parent before children, children in
// draw order, the root itself first; they go through every node (widgets or not) and never fail loudly: a null root or
// a name nowhere in the tree gives null.

#include <string>

#include "engine/ui/Widget.h"

namespace eng::ui {

// The first node of that name in the tree under (and including) root.
Node* findNodeByName(Node* root, const std::string& name);
Node* findNodeByTag(Node* root, int tag);

class Helper {
public:
    // The first widget of that name under (and including) root; non-widget nodes of that name
    // are passed over.
    static Widget* seekWidgetByName(Node* root, const std::string& name);
    static Widget* seekWidgetByTag(Node* root, int tag);
    // Same as findNodeByName.
    static Node* seekNodeByName(Node* root, const std::string& name) { return findNodeByName(root, name); }
    // Typed form: null also when the node is of another kind.
    template <class T>
    static T* seekByName(Node* root, const std::string& name) {
        return dynamic_cast<T*>(findNodeByName(root, name));
    }
};

}  // namespace eng::ui
