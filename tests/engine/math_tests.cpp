// The engine's math types: matrices, quaternions, affine transforms, rects and
// the value variant.

#include <gtest/gtest.h>

#include <cmath>

#include "base/Value.h"
#include "math/AffineTransform.h"
#include "math/Geometry.h"
#include "math/Mat4.h"
#include "math/Quaternion.h"

using namespace mirel2d;

namespace {

const float kPi = static_cast<float>(M_PI);

// The tolerance is absolute, for each element. The reported index follows the column-major
// storage, so element 12 is the x translation.
void expect_near(const Mat4& a, const Mat4& b, float tolerance = 1e-4f) {
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(a.m[i], b.m[i], tolerance) << "element " << i;
}

void expect_near(const Vec3& a, const Vec3& b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// The last matrix is a general one without the usual 0, 0, 0, 1 bottom row, so a shortcut meant
// for affine matrices would fail on it.
TEST(Mat4Test, InverseTimesMatrixIsIdentity) {
  const Mat4 cases[] = {
      Mat4::createTranslation(3, -4, 5),
      Mat4::createScale(2, 0.5f, -3),
      Mat4::createRotation(Vec3(1, 2, 3), 0.7f),
      Mat4::createTranslation(1, 2, 3) * Mat4::createRotationZ(1.2f) * Mat4::createScale(4, 4, 1),
      Mat4::createPerspective(60, 16.0f / 9, 0.1f, 100),
      Mat4::createOrthographic(0, 960, 0, 540, -1024, 1024),
      Mat4(2, 1, 0, 0, 1, 3, 1, 0, 0, 1, 4, 1, 0, 0, 1, 5),
  };
  for (const Mat4& m : cases) {
    Mat4 inverse = m;
    ASSERT_TRUE(inverse.inverse());
    // Matrix products depend on their order, so the inverse is checked from both sides.
    expect_near(inverse * m, Mat4::IDENTITY);
    expect_near(m * inverse, Mat4::IDENTITY);
    EXPECT_NEAR(m.determinant() * inverse.determinant(), 1.0f, 1e-3f);
  }
}

// inverse() works in place. When it returns false the matrix must still hold its old values, as
// the comparison after the first refusal shows.
TEST(Mat4Test, SingularMatricesAreLeftAlone) {
  Mat4 flat = Mat4::createScale(1, 0, 1);
  EXPECT_FALSE(flat.inverse());
  EXPECT_EQ(flat, Mat4::createScale(1, 0, 1));
  Mat4 twoEqualRows(1, 2, 3, 4, 1, 2, 3, 4, 0, 0, 1, 0, 0, 0, 0, 1);
  EXPECT_FALSE(twoEqualRows.inverse());
}

// Invertible matrices scaled from 1e-13 to 1e13, whole or in x, y and z
// alone: their determinants leave float's range, their inverses do not.
TEST(Mat4Test, InversesHoldAtExtremeScales) {
  const Mat4 base = Mat4::createTranslation(3, -4, 5) * Mat4::createRotation(Vec3(1, 2, 3), 0.7f);
  for (float s : {1e-13f, 1e-7f, 1e-3f, 1.0f, 1e3f, 1e7f, 1e13f}) {
    Mat4 whole = base;
    // Scales all 16 elements, so the determinant changes by the fourth power of s: 1e-13 gives a
    // factor of 1e-52 and 1e13 one of 1e52, both outside float. Scaling x, y and z alone changes
    // it by the third power.
    for (float& v : whole.m) v *= s;
    for (const Mat4& m : {whole, Mat4::createScale(s, s, s) * base}) {
      SCOPED_TRACE(testing::Message() << "scale " << s << (&m == &whole ? " whole" : " in x, y and z"));
      Mat4 inverse = m;
      ASSERT_TRUE(inverse.inverse());
      for (float v : inverse.m) EXPECT_TRUE(std::isfinite(v));
      expect_near(inverse * m, Mat4::IDENTITY);
    }
    // The script's form gives the same.
    Mat4 inverse = whole;
    ASSERT_TRUE(inverse.inverse());
    EXPECT_EQ(whole.getInversed(), inverse);
  }
  // An inverse with entries beyond float's range is none: the matrix stays.
  Mat4 tiny = Mat4::createScale(1e-39f, 1, 1);
  EXPECT_FALSE(tiny.inverse());
  EXPECT_EQ(tiny, Mat4::createScale(1e-39f, 1, 1));
}

TEST(AffineTransformTest, InversesHoldAtExtremeScales) {
  for (float s : {1e-20f, 1e-13f, 1e-7f, 1.0f, 1e7f, 1e13f, 1e20f}) {
    SCOPED_TRACE(testing::Message() << "scale " << s);
    // The pair 0.6 and 0.8 makes a pure rotation, so the determinant is s squared: 1e-40 for the
    // smallest scale and 1e40 for the largest. Neither is a normal float, though the inverse's
    // entries are.
    const AffineTransform t(0.6f * s, 0.8f * s, -0.8f * s, 0.6f * s, 7 * s, -2 * s);
    const AffineTransform inverse = t.invert();
    // invert() reports failure by returning the identity, which is not the true inverse for any
    // scale in the list.
    ASSERT_NE(inverse, AffineTransform::IDENTITY);
    const Vec2 p = t.apply(Vec2(3, -5));
    const Vec2 back = inverse.apply(p);
    EXPECT_NEAR(back.x, 3, 1e-3f);
    EXPECT_NEAR(back.y, -5, 1e-3f);
  }
  EXPECT_EQ(AffineTransform(1e-39f, 0, 0, 1, 0, 0).invert(), AffineTransform::IDENTITY) << "beyond float";
}

TEST(Mat4Test, TransformsApplyRightmostFirst) {
  Mat4 m = Mat4::createTranslation(10, 0, 0) * Mat4::createRotationZ(kPi / 2) * Mat4::createScale(2, 2, 2);
  // (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 2, 0) and then moved to (10, 2, 0).
  expect_near(m.transformPoint(Vec3(1, 0, 0)), Vec3(10, 2, 0));
  expect_near(m.transformVector(Vec3(1, 0, 0)), Vec3(0, 2, 0));  // no translation for vectors
  // A fourth component of 1 lets the translation take effect, unlike the Vec3 form above.
  Vec4 w = m.transformVector(Vec4(1, 0, 0, 1));
  EXPECT_NEAR(w.x, 10, 1e-4f);
  EXPECT_NEAR(w.w, 1, 1e-6f);
  EXPECT_EQ(Mat4::createTranslation(1, 2, 3).getTranslation(), Vec3(1, 2, 3));
  EXPECT_EQ(Mat4::createTranslation(7, 8, 9).m[12], 7) << "column-major storage";
  // The constructor takes its values row by row although storage is by column, so 4 is found at
  // row 0, column 3.
  Mat4 t = Mat4(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
  EXPECT_EQ(t.get(0, 3), 4);
  t.transpose();
  EXPECT_EQ(t.get(3, 0), 4);
  Mat4 ortho = Mat4::createOrthographic(0, 100, 0, 50, -1, 1);
  // The far corner of the 100 x 50 area maps to (1, 1) and the origin to (-1, -1).
  expect_near(ortho.transformPoint(Vec3(100, 50, 0)), Vec3(1, 1, 0));
  expect_near(ortho.transformPoint(Vec3(0, 0, 0)), Vec3(-1, -1, 0));
}

TEST(QuaternionTest, MultiplyComposesRotations) {
  Quaternion z90(Vec3(0, 0, 1), kPi / 2);
  Quaternion x90(Vec3(1, 0, 0), kPi / 2);
  expect_near(z90 * Vec3(1, 0, 0), Vec3(0, 1, 0));
  // x90 first, then z90: y -> z -> z.
  Quaternion both = z90 * x90;
  expect_near(both * Vec3(0, 1, 0), Vec3(0, 0, 1));
  expect_near(both * Vec3(1, 0, 0), Vec3(0, 1, 0));
  Quaternion accumulated = z90;
  // multiply() works in place. Two quarter turns make a half turn, which takes x to -x.
  accumulated.multiply(z90);
  expect_near(accumulated * Vec3(1, 0, 0), Vec3(-1, 0, 0));
  // The matrix of a product is the product of the matrices.
  expect_near(Mat4::createRotation(both), Mat4::createRotation(z90) * Mat4::createRotation(x90));
  Quaternion inverse = both;
  ASSERT_TRUE(inverse.inverse());
  Quaternion identity = both * inverse;
  EXPECT_NEAR(identity.w, 1, 1e-6f);
  EXPECT_NEAR(identity.x, 0, 1e-6f);
  // A quaternion of zero length has no inverse.
  Quaternion zero(0, 0, 0, 0);
  EXPECT_FALSE(zero.inverse());
  Vec3 axis;
  EXPECT_NEAR(z90.toAxisAngle(&axis), kPi / 2, 1e-5f);
  expect_near(axis, Vec3(0, 0, 1));
  // Halfway from no rotation to 90 degrees is 45 degrees.
  Quaternion half = Quaternion::slerp(Quaternion::IDENTITY, z90, 0.5f);
  expect_near(half * Vec3(1, 0, 0), Vec3(std::cos(kPi / 4), std::sin(kPi / 4), 0));
}

TEST(QuaternionTest, InversesAndNormalsHoldAtExtremeScales) {
  const Quaternion unit(Vec3(1, 2, 3), 0.7f);
  for (float s : {1e-20f, 1e-13f, 1.0f, 1e13f, 1e20f}) {
    SCOPED_TRACE(testing::Message() << "scale " << s);
    // The squared length becomes s squared, as small as 1e-40 or as large as 1e40, so a squared
    // length held in a float would lose precision or overflow. Normalizing must still give back
    // the unit quaternion.
    const Quaternion q(unit.x * s, unit.y * s, unit.z * s, unit.w * s);
    Quaternion inverse = q;
    ASSERT_TRUE(inverse.inverse());
    const Quaternion identity = q * inverse;
    EXPECT_NEAR(identity.w, 1, 1e-5f);
    EXPECT_NEAR(identity.x, 0, 1e-5f);
    Quaternion normal = q;
    normal.normalize();
    EXPECT_NEAR(normal.x, unit.x, 1e-6f);
    EXPECT_NEAR(normal.w, unit.w, 1e-6f);
  }
}

TEST(AffineTransformTest, ComposesInvertsAndMapsRects) {
  AffineTransform t = AffineTransform::IDENTITY.translate(10, 20).rotate(kPi / 2).scale(2, 3);
  // Scale first, then rotate, then translate.
  Vec2 p = t.apply(Vec2(1, 1));
  // (1, 1) is scaled to (2, 3), turned to (-3, 2) and moved to (7, 22).
  EXPECT_NEAR(p.x, 7, 1e-4f);
  EXPECT_NEAR(p.y, 22, 1e-4f);
  Vec2 back = t.invert().apply(p);
  EXPECT_NEAR(back.x, 1, 1e-4f);
  EXPECT_NEAR(back.y, 1, 1e-4f);
  // a.concat(b) applies a first, the opposite of Mat4's product. Here (1, 0) moves to (6, 0) and
  // turns to (0, 6); the other order would give (5, 1).
  AffineTransform a(1, 0, 0, 1, 5, 0), b(0, 1, -1, 0, 0, 0);
  Vec2 viaConcat = a.concat(b).apply(Vec2(1, 0));
  Vec2 stepByStep = b.apply(a.apply(Vec2(1, 0)));
  EXPECT_NEAR(viaConcat.x, stepByStep.x, 1e-5f);
  EXPECT_NEAR(viaConcat.y, stepByStep.y, 1e-5f);
  EXPECT_EQ(AffineTransform(0, 0, 0, 0, 1, 1).invert(), AffineTransform::IDENTITY) << "singular";
  // The result is the box around the turned corners: x runs from -2 to 0 and y from 0 to 4, so
  // width and height change places.
  Rect box = AffineTransform::IDENTITY.rotate(kPi / 2).apply(Rect(0, 0, 4, 2));
  EXPECT_NEAR(box.x, -2, 1e-4f);
  EXPECT_NEAR(box.width, 2, 1e-4f);
  EXPECT_NEAR(box.height, 4, 1e-4f);
  Size s = AffineTransform(2, 0, 0, 3, 100, 100).apply(Size(1, 1));
  EXPECT_EQ(s, Size(2, 3)) << "sizes are not translated";
  Vec3 viaMatrix = t.toMat4().transformPoint(Vec3(1, 1, 0));
  EXPECT_NEAR(viaMatrix.x, 7, 1e-4f);
  EXPECT_NEAR(viaMatrix.y, 22, 1e-4f);
}

TEST(RectTest, ContainsIntersectsAndUnites) {
  Rect r(0, 0, 10, 5);
  // Edges count as inside for points, but two rects that only share an edge do not intersect.
  EXPECT_TRUE(r.containsPoint(Vec2(10, 5)));
  EXPECT_FALSE(r.containsPoint(Vec2(10.1f, 5)));
  EXPECT_TRUE(r.intersectsRect(Rect(9, 4, 5, 5)));
  EXPECT_FALSE(r.intersectsRect(Rect(10, 0, 5, 5))) << "touching is not intersecting";
  // The union spans x from -5 to 10 and y from 0 to 12, hence 15 by 12.
  EXPECT_EQ(r.unionWithRect(Rect(-5, 2, 1, 10)), Rect(-5, 0, 15, 12));
  EXPECT_EQ(r.origin(), Vec2(0, 0));
  EXPECT_EQ(r.size(), Size(10, 5));
}

TEST(ValueTest, ScalarsConvertAndContainersCopyDeeply) {
  // Strings convert by their leading number, so "12abc" is 12. Doubles lose their fraction as
  // ints, 1e300 is held at the largest int, and NaN becomes 0 and false.
  struct Case {
    Value value;
    int asInt;
    double asDouble;
    bool asBool;
    const char* asString;
  } cases[] = {
      {Value(7), 7, 7, true, "7"},
      {Value(2.5), 2, 2.5, true, "2.5"},
      {Value(0.1f), 0, 0.1f, true, "0.1"},
      {Value("12abc"), 12, 12, true, "12abc"},
      {Value("false"), 0, 0, false, "false"},
      {Value(true), 1, 1, true, "true"},
      {Value(1e300), 2147483647, 1e300, true, "1e+300"},
      {Value(std::nan("")), 0, std::nan(""), false, "nan"},
      {Value(), 0, 0, false, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.asInt(), c.asInt) << c.asString;
    // NaN is not equal to itself, so the equality check would fail even for a correct result.
    if (!std::isnan(c.asDouble)) {
      EXPECT_EQ(c.value.asDouble(), c.asDouble) << c.asString;
    }
    EXPECT_EQ(c.value.asBool(), c.asBool) << c.asString;
    EXPECT_EQ(c.value.asString(), c.asString);
  }
  ValueMap inner{{"k", Value(ValueVector{Value(1), Value("two")})}};
  Value tree{ValueMap{{"inner", Value(inner)}}};
  Value copy = tree;
  // The change is made three levels down, where a copy that shared its inner containers would
  // alter tree as well.
  copy.asValueMap()["inner"].asValueMap()["k"].asValueVector().push_back(Value(3));
  EXPECT_EQ(tree.asValueMap().at("inner").asValueMap().at("k").asValueVector().size(), 2u) << "deep copy";
  EXPECT_NE(copy, tree);
  Value moved = std::move(copy);
  EXPECT_TRUE(copy.isNull());
  EXPECT_EQ(moved.asValueMap().at("inner").asValueMap().at("k").asValueVector().size(), 3u);
  // Assigning a part of a value to the value itself.
  tree = tree.asValueMap().at("inner");
  EXPECT_EQ(tree.getType(), Value::Type::MAP);
  EXPECT_EQ(tree.asValueMap().count("k"), 1u);
  Value number(5);
  // The call on the left runs first and has already turned the integer into an empty vector when
  // getType() is read.
  EXPECT_TRUE(number.asValueVector().empty() && number.getType() == Value::Type::VECTOR)
      << "a mutable container view turns the value into that container";
  const Value constant(5);
  // Through a const value the same kind of view is only an empty container, and the integer stays
  // as it was.
  EXPECT_TRUE(constant.asValueMap().empty());
  EXPECT_EQ(constant.getType(), Value::Type::INTEGER);
}

}  // namespace
