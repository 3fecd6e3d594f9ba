#pragma once
// The easing curves: each maps progress t in [0, 1] to eased progress, with
// f(0) = 0 and f(1) = 1.

namespace mirel2d {
namespace tweenfunc {

float linear(float t);

float easeIn(float t, float rate);
float easeOut(float t, float rate);
float easeInOut(float t, float rate);

float sineEaseIn(float t);
float sineEaseOut(float t);
float sineEaseInOut(float t);

float quadEaseIn(float t);
float quadEaseOut(float t);
float quadEaseInOut(float t);

float cubicEaseIn(float t);
float cubicEaseOut(float t);
float cubicEaseInOut(float t);

float quartEaseIn(float t);
float quartEaseOut(float t);
float quartEaseInOut(float t);

float quintEaseIn(float t);
float quintEaseOut(float t);
float quintEaseInOut(float t);

float expoEaseIn(float t);
float expoEaseOut(float t);
float expoEaseInOut(float t);

float circEaseIn(float t);
float circEaseOut(float t);
float circEaseInOut(float t);

float backEaseIn(float t);
float backEaseOut(float t);
float backEaseInOut(float t);

float bounceEaseIn(float t);
float bounceEaseOut(float t);
float bounceEaseInOut(float t);

float elasticEaseIn(float t, float period);
float elasticEaseOut(float t, float period);
float elasticEaseInOut(float t, float period);

// The cubic Bezier polynomial with coefficients p0..p3 at t.
float bezieratFunction(float p0, float p1, float p2, float p3, float t);

}  // namespace tweenfunc
}  // namespace mirel2d
