/*
 * Turns a tap on an arrow into a clamped horizontal scroll. The list scrolls by percentage, while
 * the arrows work with the inner container's x, which is 0 at the left end and falls below 0 as
 * the list moves on, so percentForX converts between the two from the row count.
 */
#include "GUI/Race/RaceListArrows.h"

#include <cmath>

#include "Core/SoundManage.h"
#include "GUI/Form.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

namespace racelist {

float scrollRange(const eng::ui::ListView* list) {
    if (!list) return 0.f;
    const float rows = static_cast<float>(list->getItems().size());
    return std::fabs(list->getContentSize().width - rows * kRowWidth);
}

float percentForX(const eng::ui::ListView* list, float target) {
    const float range = scrollRange(list);
    if (range <= 0.f) return 0.f;
    return std::fabs(target / range) * 100.f;
}

namespace {

void bindArrow(Form* form, eng::ui::ListView* list, eng::ui::Widget* arrow, bool toLeft) {
    if (!arrow) return;
    arrow->setTouchEnabled(true);
    arrow->addTouchEventListener([form, list, arrow, toLeft](eng::Ref*, eng::ui::Widget::TouchEventType type) {
        if (type != eng::ui::Widget::TouchEventType::ENDED) return;
        SoundManage::getInstance()->playSound(RES_SOUND_ID_BUTTON);
        form->ButtonAction(arrow);
        form->delayEnableWidget(arrow, kArrowLock);
        if (!list) return;
        const float x = list->getInnerContainerPosition().x;
        const float leftEnd = list->getContentSize().width - static_cast<float>(list->getItems().size()) * kRowWidth;
        // With 10 rows in a list 900 wide, leftEnd is 900 - 1490 = -590. From 0 a right tap aims
        // at -447 (about 76 percent); the next would reach -894 and is held at -590 (100 percent).
        float target;
        if (toLeft) {
            target = x + kArrowStep < 0.f ? x + kArrowStep : 0.f;
        } else {
            target = x - kArrowStep > leftEnd ? x - kArrowStep : leftEnd;
        }
        list->scrollToPercentHorizontal(percentForX(list, target), kArrowScrollSeconds, false);
    });
}

}  // namespace

void bindArrows(Form* form, eng::ui::ListView* list, eng::ui::Widget* left, eng::ui::Widget* right) {
    bindArrow(form, list, left, true);
    bindArrow(form, list, right, false);
}

}  // namespace racelist
