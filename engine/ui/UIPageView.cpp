/*
 * Shows the items of a list view as pages of the view's own size and can mark the page in view
 * with a row of dots. onContainerMoved reads the centred item into _currentPageIndex while the
 * content moves, and announcePage calls the listener once the motion is over, if that index
 * differs from _announcedPageIndex. A change of the item list sets both indexes together, so it
 * raises no event. The dots are brought up to date in syncIndicator, which visit runs after any
 * pending layout, because the layout decides which page is marked.
 */
#include <algorithm>
#include <cmath>

#include "2d/DrawNode.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "ui/UIScrollView.h"

namespace mirel2d {
namespace ui {

namespace {
constexpr int kIndicatorZOrder = (1 << 20) + 1;
// Width and height of the drawn disc. A textured dot has the size of its image instead, so
// syncIndicator measures a dot before it spaces the row.
constexpr float kIndexNodeSize = 10.0f;

// One dot of the indicator: the texture when one is set, else a drawn disc.
Node* make_index_node(const std::string& texture, TextureResType type, const Color3B& colour) {
  if (!texture.empty()) {
    Sprite* sprite =
        type == TextureResType::PLIST ? Sprite::createWithSpriteFrameName(texture) : Sprite::create(texture);
    // A texture that cannot be loaded falls through to the drawn disc, so the page still gets a
    // dot.
    if (sprite) {
      sprite->setColor(colour);
      return sprite;
    }
  }
  DrawNode* dot = DrawNode::create();
  if (!dot) return nullptr;
  const float r = kIndexNodeSize / 2;
  dot->setContentSize(Size(kIndexNodeSize, kIndexNodeSize));
  // The anchor is in the middle, so a dot's position is its centre and scaling leaves it there.
  dot->setAnchorPoint(Vec2(0.5f, 0.5f));
  dot->drawDot(Vec2(r, r), r, Color4F(colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1.0f));
  return dot;
}
}  // namespace

PageView::PageView() {
  _direction = Direction::HORIZONTAL;
  // Agrees with the 0.5 anchors of scrollToItem and setCurrentPageIndex, so a snap and a requested
  // scroll rest at the same place.
  _magneticType = MagneticType::CENTER;
  _scrollBarEnabled = false;
  // Pages snap by their own rule on release, not by a glide.
  _inertiaScrollEnabled = false;
  _scrollTime = 0.3f;
}

PageView::~PageView() = default;

bool PageView::init() { return ListView::init(); }

// The step between dots comes from a dot's width or its height depending on the direction, so the
// row has to be built again.
void PageView::setDirection(Direction direction) {
  ListView::setDirection(direction);
  restyleIndicator();
}

// --- pages ---

void PageView::addPage(Widget* page) { pushBackCustomItem(page); }

void PageView::insertPage(Widget* page, int index) { insertCustomItem(page, index); }

void PageView::removePage(Widget* page) {
  // A widget that is not an item gives a negative index, which must not go on to removeItem.
  const ssize_t index = getIndex(page);
  if (index < 0) {
    log("PageView::removePage: not a page of this view");
    return;
  }
  removeItem(index);
}

void PageView::removePageAtIndex(ssize_t index) { removeItem(index); }

void PageView::removeAllPages() { removeAllItems(); }

// Gives a page the size of the view. A page that adapts to its content is handled even when the
// sizes agree now, since a later adaptation could change it.
void PageView::sizeItem(Widget* item) {
  if (item->getContentSize().equals(_contentSize) && !item->isIgnoreContentAdaptWithSize()) return;
  item->ignoreContentAdaptWithSize(false);
  item->setContentSize(_contentSize);
}

void PageView::onSizeChanged() {
  ListView::onSizeChanged();
  // The indicator is placed by a fraction of the view, so its position in points changes with the
  // size.
  refreshIndicatorPosition();
}

void PageView::doLayout() {
  // The list's pass calls listeners, which may let go of the view.
  RefPtr<PageView> keep(this);
  ListView::doLayout();
  // The items have their places now, so the centred page can be read. If a listener has made the
  // layout dirty again, the call does nothing.
  onContainerMoved();
}

void PageView::onItemListChanged() {
  ListView::onItemListChanged();
  // A change of the list is no turn: the page shown is taken as announced.
  const ssize_t count = static_cast<ssize_t>(_items.size());
  // No pages means index -1. Otherwise the old number is pulled into range: 4 with three pages
  // left becomes 2, and -1 becomes 0 when the first page arrives.
  if (count == 0) {
    _currentPageIndex = -1;
  } else {
    _currentPageIndex = std::clamp<ssize_t>(_currentPageIndex, 0, count - 1);
  }
  _announcedPageIndex = _currentPageIndex;
}

void PageView::onContainerMoved() {
  // Item positions are stale until the layout has run, and a centre read from them could name the
  // wrong page; doLayout calls again afterwards.
  if (isLayoutDirty() || _items.empty()) return;
  const ssize_t shown = getIndex(getCenterItemInCurrentView());
  if (shown >= 0) _currentPageIndex = shown;
}

// Reports a page once: a drag that leaves page 2 and returns to it ends with equal indexes and
// calls nobody. The announced index is stored before the call, so a callback that leads back here
// for the same page stops at the check.
void PageView::announcePage() {
  if (_currentPageIndex < 0 || _currentPageIndex == _announcedPageIndex) return;
  _announcedPageIndex = _currentPageIndex;
  if (!_pageViewEventCallback) return;
  RefPtr<PageView> keep(this);
  // A copy is run, because the callback may set another one and so destroy the function being
  // executed.
  PageViewCallback callback = _pageViewEventCallback;
  callback(this, EventType::TURNING);
}

void PageView::onMotionEnded() {
  ListView::onMotionEnded();
  // A scroll still running here means the page has not come to rest, so nothing is announced yet.
  if (!_autoScrolling) announcePage();
}

void PageView::scrollToPage(ssize_t index) { scrollToItem(index, _scrollTime); }
void PageView::scrollToPage(ssize_t index, float timeInSec) { scrollToItem(index, timeInSec); }
void PageView::scrollToItem(ssize_t index) { scrollToItem(index, _scrollTime); }

void PageView::scrollToItem(ssize_t index, float timeInSec) {
  ListView::scrollToItem(index, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f), timeInSec);
}

void PageView::setAutoScrollStopEpsilon(float epsilon) {
  // NaN, infinities and negative values leave the old epsilon in place; zero is accepted.
  if (!(std::isfinite(epsilon) && epsilon >= 0)) {
    log("PageView::setAutoScrollStopEpsilon: %g is no distance; %g is kept", double(epsilon),
        double(_autoScrollStopEpsilon));
    return;
  }
  _autoScrollStopEpsilon = epsilon;
}

void PageView::setCurrentPageIndex(ssize_t index) {
  if (!getItem(index)) {
    log("PageView::setCurrentPageIndex: index %ld out of range (%zu pages)", static_cast<long>(index), _items.size());
    return;
  }
  jumpToItem(index, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
  // The layout pass of the jump may run script that removes pages.
  if (!getItem(index)) return;
  // The index asked for wins over whatever the layout read as centred during the jump.
  _currentPageIndex = index;
  announcePage();
}

// Decides where a released drag comes to rest: a slow release snaps, a fling turns by at most one
// page.
void PageView::handleReleaseLogic(Touch* touch) {
  if (_items.empty()) {
    ScrollView::handleReleaseLogic(touch);
    return;
  }
  RefPtr<PageView> keep(this);
  const Vec2 velocity = flattenVectorByDirection(calculateTouchMoveVelocity());
  _touching = false;
  _dragging = false;
  ensureContentLaidOut();
  if (velocity.length() < _flingThreshold) {
    startMagneticScroll();
  } else {
    // A fling turns to the next page its way, unless it points back to the shown page.
    Widget* current = getItem(_currentPageIndex);
    // The way the container still has to go until the shown page is centred.
    const Vec2 toCurrent =
        current ? flattenVectorByDirection(calculateItemDestination(Vec2(0.5f, 0.5f), current, Vec2(0.5f, 0.5f)) -
                                           getInnerContainerPosition())
                : Vec2::ZERO;
    // Equal signs mean the fling already carries the shown page back to the centre. With
    // velocity.x -800 and toCurrent.x -40 the product is positive, so the view snaps and skips no
    // page.
    if (velocity.x * toCurrent.x > 0 || velocity.y * toCurrent.y > 0) {
      startMagneticScroll();
    } else {
      // Later pages lie to the right or below, so the container moves left or up to reach them. On
      // page 1 a velocity.x of -800 asks for page 2 and +800 for page 0; the clamp keeps the first
      // and last page from being passed.
      ssize_t next = _currentPageIndex + ((velocity.x < 0 || velocity.y > 0) ? 1 : -1);
      next = std::clamp<ssize_t>(next, 0, static_cast<ssize_t>(_items.size()) - 1);
      scrollToItem(next);
    }
  }
  if (_autoScrolling) return;
  // Nothing had to move, so the motion ends here. The flag is tested again because the page
  // callback may itself start a scroll.
  onMotionEnded();
  if (!_autoScrolling) endScrolling();
}

// --- indicator ---

void PageView::setIndicatorEnabled(bool enabled) {
  if (enabled == (_indicator != nullptr)) return;
  // Dots, spares and mark belong to the old row, so they go whether the indicator is switched on
  // or off.
  _indicatorDots.clear();
  _indicatorSpareDots.clear();
  _indicatorMark.reset();
  _indicatorRow.reset();
  if (!enabled) {
    removeProtectedChild(_indicator);
    _indicator = nullptr;
    return;
  }
  _indicator = Node::create();
  _indicatorRow = Node::create();
  if (!_indicator || !_indicatorRow) {
    _indicator = nullptr;
    _indicatorRow.reset();
    return;
  }
  // Two nodes share the work: the outer one takes the position set by the caller, the row inside
  // shifts to centre the dots.
  _indicator->addChild(_indicatorRow.get());
  addProtectedChild(_indicator, kIndicatorZOrder);
  refreshIndicatorPosition();
  restyleIndicator();
}

void PageView::setIndicatorPositionAsAnchorPoint(const Vec2& positionAsAnchorPoint) {
  _indicatorPositionAsAnchorPoint = positionAsAnchorPoint;
  refreshIndicatorPosition();
}

void PageView::setIndicatorPosition(const Vec2& position) {
  _indicatorPosition = position;
  // The fraction is stored so that the place survives a resize: x 50 in a width of 200 becomes
  // 0.25, which gives 100 at width 400. A view without area is skipped, as it cannot be divided
  // by.
  if (_contentSize.width > 0 && _contentSize.height > 0)
    _indicatorPositionAsAnchorPoint = Vec2(position.x / _contentSize.width, position.y / _contentSize.height);
  if (_indicator) _indicator->setPosition(position);
}

void PageView::refreshIndicatorPosition() {
  _indicatorPosition = Vec2(_contentSize.width * _indicatorPositionAsAnchorPoint.x,
                            _contentSize.height * _indicatorPositionAsAnchorPoint.y);
  if (_indicator) _indicator->setPosition(_indicatorPosition);
}

void PageView::setIndicatorSpaceBetweenIndexNodes(float space) {
  // A negative space is allowed and draws the dots together.
  if (!std::isfinite(space)) return;
  _indicatorSpace = space;
  restyleIndicator();
}

void PageView::setIndicatorSelectedIndexColor(const Color3B& color) {
  _indicatorSelectedColor = color;
  restyleIndicator();
}

void PageView::setIndicatorIndexNodesColor(const Color3B& color) {
  _indicatorNodesColor = color;
  restyleIndicator();
}

void PageView::setIndicatorIndexNodesScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) return;
  _indicatorNodesScale = scale;
  restyleIndicator();
}

void PageView::setIndicatorIndexNodesTexture(const std::string& textureName, TextureResType type) {
  _indicatorTexture = textureName;
  _indicatorTextureType = type;
  restyleIndicator();
}

Node* PageView::getIndicator() {
  syncIndicator();
  return _indicator;
}

void PageView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) {
  if (_visible) {
    // The pass finds the page in view, which the mark shows.
    if (isLayoutDirty()) doLayout();
    syncIndicator();
  }
  ListView::visit(renderer, parentTransform, parentFlags);
}

Vec2 PageView::indicatorDotPosition(size_t index) const {
  // Vertical pages count from the top.
  const float along = static_cast<float>(index) * _indicatorStep;
  // With a step of 25, dot 2 stands at x 50, or at y -50 when vertical.
  return _direction == Direction::VERTICAL ? Vec2(0, -along) : Vec2(along, 0);
}

void PageView::syncIndicator() {
  if (!_indicator || !_indicatorRow) return;
  Node* row = _indicatorRow.get();
  const bool vertical = _direction == Direction::VERTICAL;
  if (_indicatorRestyle) {
    _indicatorRestyle = false;
    row->removeAllChildren();
    _indicatorDots.clear();
    _indicatorSpareDots.clear();
    _indicatorMark.reset();
    // Every dot has the look of the first: its extent sets the step.
    Node* probe = make_index_node(_indicatorTexture, _indicatorTextureType, _indicatorNodesColor);
    const Size extent = probe ? probe->getContentSize() : Size();
    // The distance from centre to centre: a dot 10 wide at scale 0.5 with a space of 20 gives 25.
    _indicatorStep = (vertical ? extent.height : extent.width) * _indicatorNodesScale + _indicatorSpace;
  }
  const size_t count = _items.size();
  // Dots of pages that went wait aside for pages that come (a view whose
  // pages churn makes and frees no node for them), as many as the view has
  // had pages at once.
  while (_indicatorDots.size() > count) {
    // This reference holds the node while it is in neither list nor row; without it the node could
    // be freed before the spares take it.
    RefPtr<Node> dot(_indicatorDots.at(_indicatorDots.size() - 1));
    _indicatorDots.erase(_indicatorDots.size() - 1);
    row->removeChild(dot.get());
    _indicatorSpareDots.pushBack(dot.get());
  }
  while (_indicatorDots.size() < count) {
    RefPtr<Node> dot;
    if (!_indicatorSpareDots.empty()) {
      dot = _indicatorSpareDots.at(_indicatorSpareDots.size() - 1);
      _indicatorSpareDots.erase(_indicatorSpareDots.size() - 1);
    } else {
      dot = make_index_node(_indicatorTexture, _indicatorTextureType, _indicatorNodesColor);
    }
    // Without a node the number of dots cannot grow, and the loop would not end.
    if (!dot) break;
    dot->setScale(_indicatorNodesScale);
    dot->setPosition(indicatorDotPosition(_indicatorDots.size()));
    row->addChild(dot.get());
    _indicatorDots.pushBack(dot.get());
  }
  // The row runs from 0 to its span (downwards when vertical): its middle
  // goes on the indicator's position.
  const float half = count > 1 ? static_cast<float>(count - 1) * _indicatorStep / 2 : 0.0f;
  row->setPosition(vertical ? Vec2(0, half) : Vec2(-half, 0));
  const bool marked = _currentPageIndex >= 0 && static_cast<size_t>(_currentPageIndex) < count;
  if (!marked) {
    if (_indicatorMark) row->removeChild(_indicatorMark.get());
    _indicatorMark.reset();
    return;
  }
  if (!_indicatorMark) {
    _indicatorMark = make_index_node(_indicatorTexture, _indicatorTextureType, _indicatorSelectedColor);
    if (!_indicatorMark) return;
    _indicatorMark->setScale(_indicatorNodesScale);
    // The mark is an extra dot drawn above the plain ones, so a page turn only moves it and
    // recolours nothing.
    row->addChild(_indicatorMark.get(), 1);
  }
  _indicatorMark->setPosition(indicatorDotPosition(static_cast<size_t>(_currentPageIndex)));
}

void PageView::copySpecialProperties(const Widget* model) {
  ListView::copySpecialProperties(model);
  auto* pages = dynamic_cast<const PageView*>(model);
  if (!pages) return;
  _pageViewEventCallback = pages->_pageViewEventCallback;
  _indicatorPositionAsAnchorPoint = pages->_indicatorPositionAsAnchorPoint;
  _indicatorSpace = pages->_indicatorSpace;
  _indicatorSelectedColor = pages->_indicatorSelectedColor;
  _indicatorNodesColor = pages->_indicatorNodesColor;
  _indicatorNodesScale = pages->_indicatorNodesScale;
  _indicatorTexture = pages->_indicatorTexture;
  _indicatorTextureType = pages->_indicatorTextureType;
  _autoScrollStopEpsilon = pages->_autoScrollStopEpsilon;
  // Only settings are copied; the clone builds its own dots.
  setIndicatorEnabled(pages->getIndicatorEnabled());
  // setIndicatorEnabled returns early when the state already matches, so the copied fraction is
  // applied here in any case.
  refreshIndicatorPosition();
}

}  // namespace ui
}  // namespace mirel2d
