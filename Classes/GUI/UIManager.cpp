/*
 * Keeps one plain form pointer per window id, checking the id's range on store, lookup and clear.
 */
#include "GUI/UIManager.h"

#include "engine/base/Log.h"
#include "engine/base/Trace.h"

namespace {
const char* const kLogTag = "UIManager";
}  // namespace

void UIManager::createForm(WINDOW_ID id, Form* form) {
    // WINDOW_ID_NONE is dropped without the warning an out-of-range id gets.
    if (id == WINDOW_ID_NONE) return;
    if (!valid(id)) {
        ENG_LOGW(kLogTag, "createForm: window id %d outside the registry, not registered", (int)id);
        return;
    }
    ENG_TRACE("form", "open %d", (int)id);
    _forms[id] = form;
}

Form* UIManager::findForm(WINDOW_ID id) const { return valid(id) ? _forms[id] : nullptr; }

void UIManager::releaseForm(WINDOW_ID id) {
    // Empties the slot without comparing which form holds it.
    if (valid(id)) _forms[id] = nullptr;
    ENG_TRACE("form", "close %d", (int)id);
}
