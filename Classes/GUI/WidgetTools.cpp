/*
 * Finds widgets by name and fills in their text. A failed lookup travels on as null, which setText
 * turns into false, so callers can chain the two unchecked.
 */
#include "GUI/WidgetTools.h"

#include <cstdarg>
#include <cstdio>

#include "GUI/UIGuideDialog.h"
#include "GUI/UIManager.h"
#include "GUI/WindowID.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextAtlas.h"
#include "engine/ui/TextBMFont.h"

namespace gui {

eng::ui::Widget* seek(eng::Node* root, const std::string& name) {
    return root ? eng::ui::Helper::seekWidgetByName(root, name) : nullptr;
}

bool setText(eng::ui::Widget* widget, const std::string& text) {
    if (auto* t = dynamic_cast<eng::ui::Text*>(widget)) {
        t->setString(text);
    } else if (auto* bm = dynamic_cast<eng::ui::TextBMFont*>(widget)) {
        bm->setString(text);
    } else if (auto* atlas = dynamic_cast<eng::ui::TextAtlas*>(widget)) {
        atlas->setString(text);
    } else {
        return false;
    }
    return true;
}

bool setText(eng::Node* root, const std::string& name, const std::string& text) {
    return setText(seek(root, name), text);
}

std::string format(const char* pattern, ...) {
    va_list args;
    va_start(args, pattern);
    // The first vsnprintf uses up args, so the second pass for long text needs its own copy.
    va_list again;
    va_copy(again, args);
    char small[128];
    const int n = std::vsnprintf(small, sizeof small, pattern, args);
    va_end(args);
    std::string out;
    // A negative count is a formatting error and gives an empty string.
    if (n < 0) {
        out.clear();
    } else if (static_cast<size_t>(n) < sizeof small) {
        out.assign(small, static_cast<size_t>(n));
    } else {
        // The count leaves out the terminator: 127 characters still fit the buffer, while 128 are
        // printed into 129 and then cut back to 128.
        out.resize(static_cast<size_t>(n) + 1);
        std::vsnprintf(&out[0], out.size(), pattern, again);
        out.resize(static_cast<size_t>(n));
    }
    va_end(again);
    return out;
}

UIGuideDialog* guideDialog() { return UIManager::getInstance()->findFormAs<UIGuideDialog>(WINDOW_ID_UI_GUIDE_DIALOG); }

}  // namespace gui
