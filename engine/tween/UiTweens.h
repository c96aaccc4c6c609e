#pragma once
// Tween shortcuts on UI elements. Each targets its element, so it dies silently with it and
// Tweens::Kill(element) finds it. Start values are read when the tween starts. Graphic covers
// Image and Text.

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

Tween DoColor(Graphic& graphic, const Color& end, float duration);
// The colour's alpha only.
Tween DoFade(Graphic& graphic, float alpha, float duration);
Tween DoFade(CanvasGroup& group, float alpha, float duration);
Tween DoFillAmount(Image& image, float end, float duration);

Tween DoAnchorPos(RectTransform& rect, const Vector2& end, float duration);
Tween DoAnchorPosX(RectTransform& rect, float end, float duration);
Tween DoAnchorPosY(RectTransform& rect, float end, float duration);
