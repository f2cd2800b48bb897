/*
 * Runs the shared life cycle of a close-up screen: the first entry builds it through the
 * subclass's createUI, and finishModuleWork ends it by reporting the result to the opener. The
 * opener may drop the form during that report, so both reporting methods hold a reference to it.
 */
#include "GUI/Module/CareSubScreen.h"

#include <functional>

#include "Core/JorSDK.h"
#include "Core/ResourceManager.h"
#include "engine/base/Log.h"
#include "engine/layout/LayoutReader.h"
#include "engine/ui/Widget.h"

CareSubScreen::CareSubScreen(WINDOW_ID id) : Form(id) { JorSDK::getInstance()->hideBannerAD(); }

void CareSubScreen::onEnter() {
    Form::onEnter();
    // Entering again (the opener moving it) must not build a second screen.
    if (!_uiCreated) {
        // Set before createUI, so an entry triggered while building cannot start a second build.
        _uiCreated = true;
        createUI();
    }
    JorSDK::getInstance()->hideBannerAD();
}

bool CareSubScreen::loadScreenLayout(const char* logTag, const std::string& file) {
    // The cast also yields null when the file loads but its root is not a widget.
    _rootNode = dynamic_cast<eng::ui::Widget*>(eng::LayoutReader::createNode(file));
    if (!_rootNode) {
        ENG_LOGE_AT(logTag, "layout '%s' not loaded", file.c_str());
        return false;
    }
    addChild(_rootNode);
    return true;
}

void CareSubScreen::canelOperation(eng::Ref*) { finishModuleWork(false); }

void CareSubScreen::finishModuleWork(bool done) {
    eng::RefPtr<Form> keep(this);
    report(done);
    ResourceManager::getInstance()->delayClearMemory();
}

void CareSubScreen::report(bool done) {
    if (!_subWindowCallback) return;
    eng::RefPtr<Form> keep(this);
    std::function<void(bool)> callback = _subWindowCallback;  // the opener may drop this form
    callback(done);
}
