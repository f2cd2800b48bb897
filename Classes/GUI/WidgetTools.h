#pragma once
// Small lookups and setters the screens share. None of them fails loudly: a null root, a missing widget or one of
// another kind is skipped, and the caller learns it from the return value where it cares.

#include <string>

#include "engine/ui/Helper.h"

class UIGuideDialog;

namespace gui {

// The first widget named `name` under (and including) `root`; null for a null root or no such widget.
eng::ui::Widget* seek(eng::Node* root, const std::string& name);

// The same, typed: null also when the widget is of another kind.
template <class T>
T* seekAs(eng::Node* root, const std::string& name) {
    return dynamic_cast<T*>(seek(root, name));
}

// Sets the string of a text widget (Text, TextBMFont or TextAtlas); false when `widget` is none of them.
bool setText(eng::ui::Widget* widget, const std::string& text);
// Sets the string of the text widget named `name` under `root`; false when there is none.
bool setText(eng::Node* root, const std::string& name, const std::string& text);

// printf into a string (any length).
std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// The hub's tutorial runner, or null when no hub is open.
UIGuideDialog* guideDialog();

}  // namespace gui
