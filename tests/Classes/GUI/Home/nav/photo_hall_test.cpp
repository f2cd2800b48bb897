// The photo screen (picture, logo, saving, sharing and mailing one save at a time) and the hall
// form.

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Classes/GUI/Home/nav/nav_fixture.h"
#include "GUI/AlertDialog.h"
#include "GUI/Home/HallForm.h"
#include "GUI/Home/PhotoForm.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/platform/Image.h"
#include "engine/render/RenderTexture.h"

namespace navtest {
namespace {

// Opens the photo screen over a form, presses its buttons and judges the outcome by three things:
// the pixels of the picture, the calls the fake activity recorded and the files under a temporary
// directory. The usual order is addRedForm(), openPhoto(), press(), then finishSave(), because a
// save started by a press reports back one frame later and its flags and activity calls are
// checked after that. SetUp() must have run first, since it supplies both the directory and the
// relative file name that saves use. The hall test at the end stands apart from this fixture and
// does its own set-up and clean-up.
class PhotoTest : public NavTest {
protected:
    void SetUp() override {
        NavTest::SetUp();
        // mkdtemp writes the unique name over the X's, so this has to be a writable array and not
        // a pointer to a literal. The returned pointer refers to this local array, which is why
        // the name is copied into a string that outlives SetUp().
        char tmpl[] = "/tmp/photo_test_XXXXXX";
        const char* dir = mkdtemp(tmpl);
        ASSERT_NE(dir, nullptr);
        // The tests build full names as writable + path with nothing in between, so the slash has
        // to be part of the directory.
        writable = std::string(dir) + "/";
        eng::FileUtils::getInstance()->setWritablePath(writable);
        activity.setAnswer("getCaptureImgPath", JavaValue::ofString("capture/photo.jpg"));
    }
    void TearDown() override {
        NavTest::TearDown();
        // With an error code, remove_all reports a failed removal here instead of throwing out of
        // TearDown().
        std::error_code ec;
        std::filesystem::remove_all(writable, ec);
    }

    // A red full-window form to photograph, on the running scene.
    formstest::ProbeForm* addRedForm() {
        formstest::ProbeForm* target = formstest::ProbeForm::create(WINDOW_ID_HOME_FORM, false);
        target->addChild(eng::LayerColor::create(eng::Color4B(255, 0, 0, 255)));
        scene->addChild(target);
        return target;
    }
    PhotoForm* openPhoto(WINDOW_ID capture) {
        auto* photo = new PhotoForm();
        photo->init();
        photo->autorelease();
        // Has to precede show(): the picture is taken when the form enters the scene, so a later
        // id would miss it.
        photo->setCaptureFormID(capture);
        photo->show();
        frames(1);
        return photo;
    }
    eng::Color4B pixel(PhotoForm* photo, int x, int y) const {
        const eng::Image* img = photo->getPicture()->getImage();
        // Callers count y from the bottom while the image stores its top row first, four bytes to
        // a pixel. In a 960 x 640 picture, (921, 617) is row 640 - 1 - 617 = 22, so its bytes
        // start at (22 * 960 + 921) * 4 = 88164.
        const uint8_t* p = img->getData() + ((size_t)(img->getHeight() - 1 - y) * img->getWidth() + x) * 4;
        return eng::Color4B(p[0], p[1], p[2], p[3]);
    }
    // A failed ASSERT here returns from press() only. The calling test is marked failed but runs
    // on.
    void press(PhotoForm* photo, const char* button) { ASSERT_TRUE(tapNode(widget(photo->getRootWidget(), button))); }
    // One frame: the save's callback arrives at the start of the next frame.
    void finishSave() { frames(1); }

    std::string writable;
    const std::string path = "capture/photo.jpg";
};

TEST_F(PhotoTest, PictureOfTheLiveFormWithTheLogo) {
    addRedForm();
    PhotoForm* photo = openPhoto(WINDOW_ID_HOME_FORM);
    EXPECT_EQ(photo->getParent(), scene);
    EXPECT_EQ(photo->getLocalZOrder(), 10);
    eng::RenderTexture* picture = photo->getPicture();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->getPixelsWide(), 960);
    EXPECT_EQ(picture->getPixelsHigh(), 640);
    eng::ui::Widget* panel = widget(photo->getRootWidget(), "Panel_Capture");
    EXPECT_EQ(picture->getParent(), panel);
    // The picture keeps its 960 x 640 pixels and is scaled to 630 x 420, the same 0.65625 both
    // ways, so nothing is stretched. (315, 210) is half of that shown size.
    EXPECT_EQ(picture->getPosition(), eng::Vec2(315, 210));
    EXPECT_FLOAT_EQ(picture->getScaleX(), 630.f / 960.f);
    EXPECT_FLOAT_EQ(picture->getScaleY(), 420.f / 640.f);
    EXPECT_EQ(widget(photo->getRootWidget(), "Img_Frame")->getLocalZOrder(), 2);

    EXPECT_EQ(pixel(photo, 480, 320), eng::Color4B(255, 0, 0, 255));
    // The logo (w x h) is centred at (960 - 0.6 w, 640 - 0.7 h): its middle texel is there, and
    // left of it the form shows.
    eng::Image logo;
    ASSERT_TRUE(logo.initWithImageFile(PhotoForm::kLogoImage));
    const int w = logo.getWidth(), h = logo.getHeight();
    // Flips the row as pixel() does, so that this texel and the one read from the picture are both
    // h / 2 up from the logo's bottom edge.
    const uint8_t* mid = logo.getData() + ((size_t)(h - 1 - h / 2) * w + w / 2) * 4;
    // A translucent texel would blend with the red behind it and no longer equal the logo's own
    // colour.
    ASSERT_EQ(mid[3], 255) << "the test wants an opaque logo middle";
    const int cx = (int)(960 - 0.6f * w), cy = (int)(640 - 0.7f * h);
    EXPECT_EQ(pixel(photo, cx, cy), eng::Color4B(mid[0], mid[1], mid[2], 255));
    // Four pixels beyond the logo's left edge. For a logo 100 wide the centre is x = 900, the edge
    // 850 and the sample 846.
    EXPECT_EQ(pixel(photo, cx - w / 2 - 4, cy), eng::Color4B(255, 0, 0, 255));

    EXPECT_EQ(activity.countCalls("isNativeWithPop"), 1u);
    EXPECT_EQ(activity.countCalls("hideBannerAD"), 0u);
    run(0.55f);
    EXPECT_EQ(activity.countCalls("hideBannerAD"), 1u);
    EXPECT_FLOAT_EQ(widget(photo->getRootWidget(), "Img_Capture")->getScale(), 1.f);
}

TEST_F(PhotoTest, WithoutALiveFormThePictureStaysEmpty) {
    PhotoForm* photo = openPhoto(WINDOW_ID_NONE);
    ASSERT_NE(photo->getPicture(), nullptr);
    EXPECT_EQ(pixel(photo, 480, 320).a, 0);
    EXPECT_EQ(pixel(photo, 921, 617).a, 0);  // not even the logo
    EXPECT_NE(widget(photo->getRootWidget(), "Btn_Close"), nullptr);
}

TEST_F(PhotoTest, PhotosSavesOnceThenSaysAlreadySaved) {
    addRedForm();
    PhotoForm* photo = openPhoto(WINDOW_ID_HOME_FORM);
    // Play counts add up over the test, so the press is measured against the count before it.
    const size_t clicks = effectPlays(RES_SOUND_ID_BUTTON);
    press(photo, "Btn_Photos");
    EXPECT_TRUE(photo->isSaving());
    EXPECT_EQ(photo->getFileName(), path);
    EXPECT_EQ(effectPlays(RES_SOUND_ID_BUTTON), clicks + 1);
    finishSave();
    EXPECT_FALSE(photo->isSaving());
    EXPECT_TRUE(photo->isSaved());
    EXPECT_EQ(photo->getFileName(), "");
    EXPECT_TRUE(std::filesystem::exists(writable + path));
    ASSERT_EQ(activity.countCalls("flushCameraEnviroment"), 1u);
    EXPECT_EQ(activity.countCalls("share"), 0u);
    EXPECT_EQ(activity.countCalls("sendEmail"), 0u);
    EXPECT_EQ(form(WINDOW_ID_ALERT_DIALOG), nullptr);

    press(photo, "Btn_Photos");
    auto* box = form<AlertDialog>(WINDOW_ID_ALERT_DIALOG);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getMsgID(), 22);
    EXPECT_FALSE(box->getIsConfirmButton());
    EXPECT_FALSE(photo->isSaving());
    // Gives a wrongly started save the frame it would need to report, so the unchanged count below
    // means something.
    finishSave();
    EXPECT_EQ(activity.countCalls("flushCameraEnviroment"), 1u);
}

// Share, then Email while that save runs: one save, which shares; the mail waits for the next
// save, which mails.
TEST_F(PhotoTest, OneSaveAtATimeKeepsTheLaterRequest) {
    addRedForm();
    PhotoForm* photo = openPhoto(WINDOW_ID_HOME_FORM);
    press(photo, "Btn_Share");
    // No frame passes between the two presses, so the first save is certainly still running here.
    press(photo, "Btn_Email");
    EXPECT_TRUE(photo->isSharePending());
    EXPECT_TRUE(photo->isMailPending());
    finishSave();
    EXPECT_EQ(activity.countCalls("flushCameraEnviroment"), 1u);
    EXPECT_EQ(activity.countCalls("share"), 1u);
    EXPECT_EQ(activity.countCalls("sendEmail"), 0u);
    EXPECT_FALSE(photo->isSharePending());
    EXPECT_TRUE(photo->isMailPending());
    EXPECT_FALSE(photo->isSaved());

    // The waiting mail does not start a save by itself; it takes another press.
    press(photo, "Btn_Email");
    finishSave();
    EXPECT_EQ(activity.countCalls("flushCameraEnviroment"), 2u);
    ASSERT_EQ(activity.countCalls("sendEmail"), 1u);
    for (const auto& call : activity.calls()) {
        if (call.method == "sendEmail" || call.method == "flushCameraEnviroment") {
            EXPECT_EQ(call.args.at(0).s, writable + path) << call.method;
        }
    }
    EXPECT_FALSE(photo->isMailPending());
    EXPECT_FALSE(photo->isSaved());
}

TEST_F(PhotoTest, PhotosDuringAShareSaveOnlyKeepsThePicture) {
    addRedForm();
    PhotoForm* photo = openPhoto(WINDOW_ID_HOME_FORM);
    press(photo, "Btn_Share");
    press(photo, "Btn_Photos");
    // Photos withdraws the waiting share, so the running save ends as a kept picture.
    EXPECT_FALSE(photo->isSharePending());
    finishSave();
    EXPECT_EQ(activity.countCalls("flushCameraEnviroment"), 1u);
    EXPECT_EQ(activity.countCalls("share"), 0u);
    EXPECT_TRUE(photo->isSaved());
}

// A name the engine refuses (here the empty name from the activity): nothing is shared or
// kept, and the next press tries again.
TEST_F(PhotoTest, FailedSaveReportsNothingAndAllowsARetry) {
    addRedForm();
    activity.setAnswer("getCaptureImgPath", JavaValue::ofString(""));
    PhotoForm* photo = openPhoto(WINDOW_ID_HOME_FORM);
    press(photo, "Btn_Share");
    // The refusal is not known at the press. It arrives with the callback, so the screen counts as
    // saving until the next frame.
    EXPECT_TRUE(photo->isSaving());
    press(photo, "Btn_Email");  // no second save while the first runs
    finishSave();
    EXPECT_FALSE(photo->isSaving());
    // The name is asked for once per save, so a single call shows that Email started none.
    EXPECT_EQ(activity.countCalls("getCaptureImgPath"), 1u);
    EXPECT_EQ(activity.countCalls("flushCameraEnviroment"), 0u);
    EXPECT_EQ(activity.countCalls("share"), 0u);
    EXPECT_FALSE(photo->isSaved());

    activity.setAnswer("getCaptureImgPath", JavaValue::ofString(path));
    press(photo, "Btn_Photos");
    finishSave();
    EXPECT_EQ(activity.countCalls("flushCameraEnviroment"), 1u);
    EXPECT_TRUE(photo->isSaved());
}

TEST_F(PhotoTest, CloseButtonAndBackKeyClose) {
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "close button");
        PhotoForm* photo = openPhoto(WINDOW_ID_NONE);
        // Closing takes the form off the scene, which could free it; this reference keeps the
        // getParent() check below valid.
        eng::RefPtr<PhotoForm> keep(photo);
        if (byBackKey) {
            EXPECT_TRUE(backKey());
        } else {
            press(photo, "Btn_Close");
        }
        // Closing takes time: the form is still on the scene right after the press and must be
        // gone 0.4 s later.
        EXPECT_EQ(photo->getParent(), scene);
        run(0.4f);
        EXPECT_EQ(photo->getParent(), nullptr);
    }
}

// Each entry builds the screen and takes the picture again, without keeping the old copy.
TEST_F(PhotoTest, ReenteringRebuildsOnce) {
    formstest::ProbeForm* target = addRedForm();
    PhotoForm* photo = openPhoto(WINDOW_ID_HOME_FORM);
    eng::RefPtr<PhotoForm> keep(photo);
    photo->removeFromParent();
    // With the red form gone and no capture id, red in the second picture could only come from the
    // first.
    target->removeFromParent();
    photo->setCaptureFormID(WINDOW_ID_NONE);
    photo->show();
    frames(1);
    int layouts = 0;
    // A layout left over from the first entry would make this 2.
    for (eng::Node* child : photo->getChildren()) layouts += child->getName() == "UI_Capture" ? 1 : 0;
    EXPECT_EQ(layouts, 1);
    EXPECT_EQ(pixel(photo, 480, 320).a, 0);  // a new picture, of nothing this time
}

TEST(HallFormTest, EnteredTwiceLoadsItsLayoutOnce) {
    eng::Director::getInstance()->reset();
    engtest::useDesignWindow(960, 640);
    engtest::useAssets(STABLEMATE_ASSETS_DIR, {"res"});
    eng::LayoutReader::purgeCache();
    // Starts from a fresh manager, so the hall found below is the one this test created.
    UIManager::destroyInstance();
    {
        eng::Scene* hallScene = HallForm::scene();
        eng::Director::getInstance()->runWithScene(hallScene);
        engtest::stepFrames(1);
        auto* hall = UIManager::getInstance()->findFormAs<HallForm>(WINDOW_ID_HALL_FORM);
        ASSERT_NE(hall, nullptr);
        eng::Node* root = hall->getRootWidget();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->getName(), "UI_Module_Horse");

        // Covering the scene makes the hall exit without being destroyed, and popping brings the
        // same object back, which gives the second entry.
        eng::Director::getInstance()->pushScene(eng::Scene::create());
        engtest::stepFrames(1);
        EXPECT_FALSE(hall->isRunning());
        eng::Director::getInstance()->popScene();
        engtest::stepFrames(1);
        EXPECT_TRUE(hall->isRunning());
        EXPECT_EQ(hall->getChildrenCount(), 1u);
        // The same pointer as before, with one child in all: the layout was neither added again
        // nor replaced, unlike the photo screen, which rebuilds on each entry.
        EXPECT_EQ(hall->getRootWidget(), root);
    }
    // Scenes go first, then objects still held by the autorelease pool, and the manager after
    // them, so forms released here still find it alive.
    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance()->clear();
    UIManager::destroyInstance();
    eng::FileUtils::getInstance()->reset();
}

}  // namespace
}  // namespace navtest
