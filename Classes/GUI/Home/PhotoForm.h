#pragma once
// The photo screen (WINDOW_ID 30): a picture of another live form with the game's logo in its
// top-right corner, shown in a frame; the player can keep it, share it through the activity or
// send it by mail. No screen opens it yet.
//
// Use: construct, set the form to photograph (setCaptureFormID) and show(): every entry into
// the scene builds the screen ("ui/UI_Capture.csb") anew and takes the picture then; 0.5 s later
// the banner ad is hidden. Without a live form under that id the picture stays empty.
//
// Saving: one save at a time. "Btn_Photos" keeps the picture (message 22 once kept), "Btn_Share"
// and "Btn_Email" save it and then hand it to the activity's share or mail screen. The picture
// is written as a JPEG under the name JorSDK::getCaptureImgPath() gives, below the writable path;
// when the write fails (logged) nothing is shared, mailed or marked kept, and the next press
// tries again. The back key and "Btn_Close" close it: the board shrinks and the form leaves its
// parent. Game thread only.

#include <string>

#include "GUI/Form.h"

namespace eng {
class RenderTexture;
}

class PhotoForm : public Form {
public:
    static constexpr const char* kLayoutFile = "ui/UI_Capture.csb";
    static constexpr const char* kLogoImage = "imgs/common/ui_game_logo.png";

    PhotoForm();
    ~PhotoForm() override;

    // Builds the screen on the first entry.
    void onEnter() override;
    // The form base's closeForm, then the close animation; the form removes itself at its end.
    void closeForm(eng::Ref* obj) override;

    // Builds the screen and takes the picture (replacing a screen built by an earlier entry).
    void createUI();
    // Writes the picture (see the header comment); nothing while a save is in progress.
    void saveCapturePicture();
    // Adds the form to the running scene at z order 10.
    void show();
    // Message 4 with OK only.
    void showSaveFinishDialog();

    // The form to photograph; read when the screen is built.
    void setCaptureFormID(WINDOW_ID id) { _captureFormID = id; }
    WINDOW_ID getCaptureFormID() const { return _captureFormID; }

    // ---- state, for tests ----
    eng::Node* getRootWidget() const { return _root; }
    eng::RenderTexture* getPicture() const { return _picture; }
    const std::string& getFileName() const { return _fileName; }
    bool isSaving() const { return _saving; }
    bool isSharePending() const { return _sharePending; }
    bool isMailPending() const { return _mailPending; }
    bool isSaved() const { return _saved; }

private:
    void closeBoard();
    void onSaved(const std::string& fullPath);

    WINDOW_ID _captureFormID = WINDOW_ID_NONE;
    eng::Node* _root = nullptr;              // child of the form
    eng::RenderTexture* _picture = nullptr;  // child of "Panel_Capture"
    std::string _fileName;
    bool _sharePending = false;
    bool _mailPending = false;
    bool _saved = false;
    // A save has been started and its callback has not run yet. Kept apart from the file name:
    // an empty name from the activity must not let a second save start.
    bool _saving = false;
};
