#pragma once
// The well-done board (WINDOW_ID 31): a title with a turning light and a short skeleton
// animation; "Img_Close" calls the callback (when set) and then removes the board at once, in
// the same touch. It grants nothing. Built when it first enters the scene; the back key does
// nothing. Nothing in the game opens it yet: a caller creates it, sets the callback and adds
// it. Layout "ui/UI_Welldone.csb"; skeleton "skeleton/welldone/welldone". Game thread only.

#include <functional>

#include "Core/Property.h"
#include "GUI/Form.h"
#include "engine/ui/Widget.h"

class WelldoneForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Welldone.csb";

    // Constructed and initialised, autoreleased; null when the layer cannot be initialised.
    static WelldoneForm* create();

    WelldoneForm();
    void onEnter() override;
    void onExit() override;

    JOR_PROPERTY(std::function<void()>, Callback)
public:
    eng::Node* getRootWidget() const { return _root; }

private:
    void createUI();
    void onTouchClose(eng::Ref* sender, eng::ui::Widget::TouchEventType type);
    eng::Node* _root = nullptr;
    bool _closed = false;
};
