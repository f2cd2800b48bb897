#pragma once
// The left and right arrows of the race's horizontal lists (track list and bonus list): each
// tap moves the list by three rows, clamped to its ends.
// Game thread only; units are design points.

namespace eng {
namespace ui {
class ListView;
class Widget;
}  // namespace ui
}  // namespace eng
class Form;

namespace racelist {

constexpr float kRowWidth = 149.f;
constexpr float kArrowStep = 447.f;  // three rows
constexpr float kArrowScrollSeconds = 0.2f;
constexpr float kArrowLock = 0.5f;

// How far the inner container can move left: |list width - rows * row width|; 0 when it
// cannot move at all.
float scrollRange(const eng::ui::ListView* list);
// The percentage (0..100) that puts the inner container at x = `target`. With no scroll range
// it is 0 (the list cannot move: there is nothing to divide by).
float percentForX(const eng::ui::ListView* list, float target);
// Binds both arrows (either may be null): sound 50, press effect, 0.5 s lock, then a 0.2 s
// scroll by kArrowStep toward their side, clamped to the list's ends.
void bindArrows(Form* form, eng::ui::ListView* list, eng::ui::Widget* left, eng::ui::Widget* right);

}  // namespace racelist
