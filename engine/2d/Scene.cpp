/*
 * Provides the root node of a node tree, sized to the director's window unless a size is given,
 * and draws that tree for one eye. Both factories construct, initialise and autorelease, and
 * return null when the size is refused. render() visits the tree with the eye's transform as the
 * parent transform.
 */
#include "2d/Scene.h"

#include <cstdio>

#include "base/Director.h"
#include "base/Log.h"

namespace mirel2d {

Scene* Scene::create() {
  auto* scene = new Scene();
  if (!scene->init()) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

Scene* Scene::createWithSize(const Size& size) {
  auto* scene = new Scene();
  if (!scene->initWithSize(size)) {
    scene->release();
    return nullptr;
  }
  scene->autorelease();
  return scene;
}

Scene::Scene() {
  _ignoreAnchorPointForPosition = true;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::winSizeOrDefault());
}

bool Scene::init() { return initWithSize(Director::winSizeOrDefault()); }

bool Scene::initWithSize(const Size& size) {
  // Negated comparisons also refuse NaN; a size of 0 is accepted.
  if (!(size.width >= 0.0f) || !(size.height >= 0.0f)) {
    log("Scene::initWithSize: invalid size %g x %g", static_cast<double>(size.width), static_cast<double>(size.height));
    return false;
  }
  setContentSize(size);
  return true;
}

std::string Scene::getDescription() const {
  char text[48];
  std::snprintf(text, sizeof text, "<Scene | tag = %d>", _tag);
  return text;
}

void Scene::render(Renderer* renderer, const Mat4& eyeTransform, const Mat4* eyeProjection) {
  Director* director = Director::getInstance();
  director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
  // A null eyeProjection keeps the current projection. The push and pop surround both cases, so
  // the caller's matrix is back afterwards.
  if (eyeProjection) director->loadMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION, *eyeProjection);
  visit(renderer, eyeTransform, 0);
  director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_PROJECTION);
}

}  // namespace mirel2d
