#pragma once
#include <functional>
#include <vector>

#include "engine/Geometry.h"

class IconWithText;
class InputEvent;
class RefArray;
class SceneNode;
class TessavonLayerBase;
class TextLabel;
class Touch;

// What the two homes build the same way: the underlined privacy link with
// its touch listener, the fade-in of icons, the light high above, the mode
// icons moved to their places.
namespace HomeScreenParts {

using TouchBegan = std::function<bool(Touch* touch, InputEvent* event)>;
using TouchEnded = std::function<void(Touch* touch, InputEvent* event)>;

// White, underlined, centred on (reference x, its own height), named
// "Privacy Policy" and tagged; its touches go to the handlers. A link whose
// right edge (x + width / 1.9 x scale) passes the window is moved left by
// the excess.
void addPrivacyLink(SceneNode* home, TextLabel* label, const PointF& reference, float windowWidth, int tag,
                    TouchBegan began, TouchEnded ended);
// Whether the touch lies inside the event's target, edges included.
bool touchIsInsideTarget(Touch* touch, InputEvent* event);
// Whether a touch that ended on the home's privacy link (tagged) should open
// it: never while the home takes no touches (logged).
bool privacyLinkTouchEnded(TessavonLayerBase* home, InputEvent* event, int tag);
// Nothing while `duration` is 0; else both start transparent and fade to
// their opacities (fractions of full) over the duration.
void fadeIn(IconWithText* icon, float duration, float labelOpacity, float iconOpacity);
void fadeIn(SceneNode* node, float duration, float opacity);
// A sun of the light group "g1" far below the home, lighting it from above.
void addSun(SceneNode* home, float windowHeight);
// Icon i of the array to position i; icons beyond the positions stay.
void layoutIcons(RefArray* icons, const std::vector<PointF>& positions);

}  // namespace HomeScreenParts
