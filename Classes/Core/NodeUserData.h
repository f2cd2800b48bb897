#pragma once
// The game's own data beside an engine node: one text and three integers.
//
// It lives in the node's user-object slot, which retains it and releases it with the node, so
// the data goes away with its node. A node gets it on first use, empty and zero; reading a node
// that never had any creates it the same way. Game thread only.
//
// What the game keeps in it: the text holds a widget's laid-out position as a point text
// (jor::JorUtils::pointToString); the first integer an id or kind (a pooled race object's id,
// the demand's item id on the horse's bubble, a care target's kind, a track button's index);
// the second is unused; the third a pooled race object's type or a dirt spot's index.

#include <string>

#include "engine/2d/Node.h"
#include "engine/base/Ref.h"

class NodeUserData : public eng::Ref {
public:
    // The node's data, created empty on first use; null only for a null node. The pointer
    // stays valid while the node lives. A node whose user-object slot already holds something
    // else keeps that object; it gets a detached instance (logged) that is dropped after the frame.
    static NodeUserData* get(eng::Node* node);

    // Shorthands over get(); a null node reads "" and 0 and ignores writes.
    static std::string getText(eng::Node* node);
    static void setText(eng::Node* node, const std::string& text);
    static int getInt1(eng::Node* node);
    static void setInt1(eng::Node* node, int value);
    static int getInt2(eng::Node* node);
    static void setInt2(eng::Node* node, int value);
    static int getInt3(eng::Node* node);
    static void setInt3(eng::Node* node, int value);

    const std::string& text() const { return _text; }
    void setText(const std::string& text) { _text = text; }
    int int1() const { return _int1; }
    void setInt1(int v) { _int1 = v; }
    int int2() const { return _int2; }
    void setInt2(int v) { _int2 = v; }
    int int3() const { return _int3; }
    void setInt3(int v) { _int3 = v; }

private:
    NodeUserData() = default;
    std::string _text;
    int _int1 = 0;
    int _int2 = 0;
    int _int3 = 0;
};
