#pragma once
// The window registry: the live Form of each WINDOW_ID.
//
// Slots hold plain pointers, not references: a form's lifetime belongs to the node tree, and
// every Form registers itself when constructed and, when destroyed, empties its slot if it
// still holds it. With two live forms of one id the later one holds the slot.
// Ids outside 0..46 (WINDOW_ID_NONE among them) are ignored: stored nowhere, found as null.
// Created on first use (in practice by the first Form), never destroyed. Game thread only.

#include <array>

#include "Core/Singleton.h"
#include "GUI/WindowID.h"
#include "engine/base/Ref.h"

class Form;

class UIManager : public jor::Singleton<UIManager, eng::Ref> {
public:
    ~UIManager() override = default;

    // Stores `form` in the slot of `id`, replacing whatever it held.
    void createForm(WINDOW_ID id, Form* form);
    // The form in the slot of `id`, or null.
    Form* findForm(WINDOW_ID id) const;
    // findForm cast to the class that owns the id; null when empty or of another class.
    template <class T>
    T* findFormAs(WINDOW_ID id) const {
        return dynamic_cast<T*>(findForm(id));
    }
    // Empties the slot of `id`.
    void releaseForm(WINDOW_ID id);

private:
    friend class jor::Singleton<UIManager, eng::Ref>;
    UIManager() { _forms.fill(nullptr); }
    static bool valid(int id) { return id >= 0 && id < WINDOW_ID_COUNT; }

    std::array<Form*, WINDOW_ID_COUNT> _forms;
};
