/*
 * Follows pointer input from the queue to the handlers: which object a point hits, who receives
 * the events, and in what order. Small behaviours record the calls they get, and the tests compare
 * those records with expected sequences. Input is queued first and delivered when a frame is
 * stepped, so the checks come after stepping. The fixture's canvas is 540 x 960 at half scale,
 * which means element sizes in canvas units are halved on screen and the centre is (270, 480).
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiTestSupport.h"

// Takes presses and clicks but no drags (a button inside a scrolling list).
class ClickOnly : public Behaviour,
                  public IPointerDownHandler,
                  public IPointerUpHandler,
                  public IPointerClickHandler {
 public:
  std::vector<std::string> events;
  void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
};

// Takes drags only (the scrolling list).
class DragOnly : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  std::vector<std::string> events;
  Vector2 travelled;
  void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
  void OnDrag(PointerEventData& e) override {
    // A run of drag calls is noted once, so expected lists do not depend on the number of moves;
    // the distance is still summed over every call.
    if (events.empty() || events.back() != "drag") events.push_back("drag");
    travelled += e.delta;
  }
  void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
};

// Notes in OnUpdate how many pointer events the recorder had by then.
class UpdateProbe : public Behaviour {
 public:
  // Keeps a reference, so the recorder has to outlive the probe's updates; the test puts both on
  // the same object.
  explicit UpdateProbe(PointerRecorder& recorder) : recorder_(recorder) {}
  size_t seenInUpdate = 0;

 protected:
  // Overwritten on each update, so it holds the count as of the latest frame.
  void OnUpdate() override { seenInUpdate = recorder_.Presses().size(); }

 private:
  PointerRecorder& recorder_;
};

// Switches its own object off when pressed.
class HideOnDown : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  int ups = 0;
  void OnPointerDown(PointerEventData&) override { gameObject().SetActive(false); }
  // Counts releases to show whether an object that switched itself off still hears about the end
  // of its press.
  void OnPointerUp(PointerEventData&) override { ++ups; }
};

class UiEventSystem : public UiTest {
 protected:
  void SetUp() override {
    canvas_ = &MakeCanvas({540, 960});
    root_ = canvas_->rectTransform();
  }
  Canvas* canvas_ = nullptr;
  RectTransform* root_ = nullptr;
};

TEST_F(UiEventSystem, TopmostHitIsTheLastDrawn) {
  Image& back = MakeImage("Back", *root_, {0, 0}, {600, 600});
  Image& child = MakeImage("Child", RectOf(back), {0, 0}, {200, 200});
  Image& sibling = MakeImage("Sibling", *root_, {150, 0}, {200, 200});  // drawn after Back's subtree
  const Vector2 centre(270, 480);
  EXPECT_EQ(TopHit(centre), &child.gameObject());
  // On screen Child spans x 220 to 320 and Sibling 295 to 395, so x = 310 lies in both and the
  // later-drawn Sibling wins.
  EXPECT_EQ(TopHit(centre + Vector2(40, 0)), &sibling.gameObject());  // where it overlaps Child
  // Child reaches up to y 530 and Back to 630, so y = 600 meets Back alone.
  EXPECT_EQ(TopHit(centre + Vector2(0, 120)), &back.gameObject());
  EXPECT_EQ(TopHit({5, 5}), nullptr);
  EXPECT_FALSE(events().IsPointerOverUI({5, 5}));

  // A canvas with a higher sorting order is on top even though it was made earlier... or later.
  Canvas& overlay = MakeCanvas({540, 960}, 10, "Overlay");
  Image& popup = MakeImage("Popup", *overlay.rectTransform(), {0, 0}, {100, 100});
  EXPECT_EQ(TopHit(centre), &popup.gameObject());
  // Sorting below the first canvas puts the popup under everything there, although it was created
  // last.
  overlay.SetSortingOrder(-10);
  EXPECT_EQ(TopHit(centre), &child.gameObject());

  std::vector<RaycastResult> hits;
  events().RaycastAll(centre, hits);
  // Sibling begins at x 295 and is not under the centre, which leaves three hits. They come
  // topmost first, hence the falling draw index within the first canvas.
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].gameObject.get(), &child.gameObject());
  EXPECT_EQ(hits[1].gameObject.get(), &back.gameObject());
  EXPECT_EQ(hits[2].gameObject.get(), &popup.gameObject());
  EXPECT_GT(hits[0].drawIndex, hits[1].drawIndex);
  EXPECT_EQ(hits[2].sortingOrder, -10);
}

// A panel over a button, made unable to catch pointers in different ways: the button below is hit
// exactly when the panel does not catch.
TEST_F(UiEventSystem, HiddenAndNonBlockingElementsLetPointersThrough) {
  struct Case {
    const char* name;
    void (*hide)(Image& panel, Image& cover);
    bool panelCatches;
  };
  const Case cases[] = {
      {"visible", [](Image&, Image&) {}, true},
      {"scaled to zero", [](Image& p, Image&) { p.transform().SetLocalScale(Vector3(0, 0, 1)); }, false},
      {"parent scaled to zero on x only",
       [](Image&, Image& c) { c.transform().SetLocalScale(Vector3(0, 1, 1)); }, false},
      {"group not blocking",
       [](Image& p, Image&) { p.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, false},
      {"parent group not blocking",
       [](Image&, Image& c) { c.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, false},
      {"transparent group still blocks",
       [](Image& p, Image&) { p.gameObject().AddComponent<CanvasGroup>().SetAlpha(0); }, true},
      {"own group ignores the parent's",
       [](Image& p, Image& c) {
         c.gameObject().AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
         // The panel's own group still blocks, and ignoring its parents shields it from the
         // cover's non-blocking group.
         p.gameObject().AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
       },
       true},
      {"inactive", [](Image& p, Image&) { p.gameObject().SetActive(false); }, false},
      {"not a raycast target", [](Image& p, Image&) { p.SetRaycastTarget(false); }, false},
      {"graphic disabled", [](Image& p, Image&) { p.SetEnabled(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Image& button = MakeImage("Button", *root_, {0, 0}, {100, 100});
    RectTransform& cover = MakeRect("Cover", *root_, {0, 0}, {400, 400});
    Image& coverImage = cover.gameObject().AddComponent<Image>();
    // The cover is there as a parent to hide or to carry a group. If it caught pointers itself, it
    // would be hit in place of the button whenever the panel lets them through.
    coverImage.SetRaycastTarget(false);
    Image& panel = MakeImage("Panel", cover, {0, 0}, {400, 400});
    // Applied after the whole tree exists, so a case may change either the panel or its parent.
    c.hide(panel, coverImage);
    EXPECT_EQ(TopHit({270, 480}), c.panelCatches ? &panel.gameObject() : &button.gameObject());
    // Removed at once, so the next case starts with an empty canvas; destroying the cover takes
    // the panel with it.
    engine().DestroyImmediate(&button.gameObject());
    engine().DestroyImmediate(&cover.gameObject());
  }
}

TEST_F(UiEventSystem, EventsGoToTheFirstLiveHandlerUpTheHierarchy) {
  Image& card = MakeImage("Card", *root_, {0, 0}, {300, 300});
  PointerRecorder& onCard = card.gameObject().AddComponent<PointerRecorder>();
  Image& icon = MakeImage("Icon", RectOf(card), {0, 0}, {100, 100});
  GameObject& label = engine().CreateObjectWith<RectTransform>("Label", &RectOf(icon));
  label.AddComponent<Text>("tap");  // text does not catch pointers
  PointerRecorder& onIcon = icon.gameObject().AddComponent<PointerRecorder>();
  // A disabled handler is skipped and the search goes on to the parent, so the card gets the
  // events.
  onIcon.SetEnabled(false);

  Tap({270, 480});
  EXPECT_EQ(onCard.Presses(), (Strings{"down", "up", "click"}));
  // The raycast still names the icon that was hit, even though the card handled the press.
  EXPECT_EQ(events().pointer(0)->pointerPressRaycast.gameObject.get(), &icon.gameObject());

  // Once enabled, the nearer handler takes the events and the card hears nothing.
  onIcon.SetEnabled(true);
  onCard.events.clear();
  Tap({270, 480});
  EXPECT_EQ(onIcon.Presses(), (Strings{"down", "up", "click"}));
  EXPECT_TRUE(onCard.Presses().empty());
}

TEST_F(UiEventSystem, InputWaitsForTheInputPhaseOfTheFrame) {
  Image& card = MakeImage("Card", *root_, {0, 0}, {300, 300});
  PointerRecorder& recorder = card.gameObject().AddComponent<PointerRecorder>();
  UpdateProbe& probe = card.gameObject().AddComponent<UpdateProbe>(recorder);
  // Without this frame the probe might not be updating yet when the input below arrives.
  StepFrames(1);  // the probe has started

  events().PointerDown(0, {270, 480});
  events().PointerUp(0, {270, 480});
  // Both inputs sit in the queue, and no handler has run before the frame is stepped.
  EXPECT_EQ(events().pendingInput(), 2u);
  EXPECT_TRUE(recorder.events.empty());
  StepFrames(1);
  EXPECT_EQ(recorder.Presses(), (Strings{"down", "up", "click"}));
  // Three means down, up and click had all been recorded by the time the probe updated.
  EXPECT_EQ(probe.seenInUpdate, 3u);  // delivered before OnUpdate of the same frame

  // Scheduled input arrives in its frame.
  recorder.events.clear();
  // The last argument spaces press and release three frames apart: the first step brings the
  // press, the next two bring nothing, and the fourth brings the release with its click.
  ui::Tap(engine(), {270, 480}, 0, 3);
  StepFrames(1);
  EXPECT_EQ(recorder.Presses(), (Strings{"down"}));
  StepFrames(2);
  EXPECT_EQ(recorder.Presses(), (Strings{"down"}));
  StepFrames(1);
  EXPECT_EQ(recorder.Presses(), (Strings{"down", "up", "click"}));
}

TEST_F(UiEventSystem, DragsBeginPastTheThresholdAndKeepTheClickOnTheSameObject) {
  Image& card = MakeImage("Card", *root_, {0, 0}, {300, 300});
  PointerRecorder& recorder = card.gameObject().AddComponent<PointerRecorder>();
  const Vector2 start(270, 480);

  // The length of (6, 6) is about 8.5 pixels, short of the 10 needed for a drag.
  DragAndRelease(start, start + Vector2(6, 6));  // under 10 pixels: a wobbly tap
  EXPECT_EQ(recorder.Presses(), (Strings{"down", "up", "click"}));

  recorder.events.clear();
  // 40 pixels in 4 moves is 10 per move, so reaching the threshold exactly is enough. That first
  // move gives both begin and drag. The card spans 75 pixels each way, so the release is still
  // inside and the click comes between up and end.
  DragAndRelease(start, start + Vector2(40, 0), 4);  // moves of 10 pixels: the first one begins
  EXPECT_EQ(recorder.Presses(),
            (Strings{"down", "begin", "drag", "drag", "drag", "drag", "up", "click", "end"}));

  // Released off the object: up and end-drag, no click.
  recorder.events.clear();
  // 250 pixels up is well beyond the card's edge at 75.
  DragAndRelease(start, start + Vector2(0, 250), 2);
  EXPECT_EQ(recorder.Presses(), (Strings{"down", "begin", "drag", "drag", "up", "end"}));
}

TEST_F(UiEventSystem, ADragTakenByAParentCancelsTheChildsClick) {
  Image& list = MakeImage("List", *root_, {0, 0}, {400, 400});
  DragOnly& scroll = list.gameObject().AddComponent<DragOnly>();
  Image& item = MakeImage("Item", RectOf(list), {0, 0}, {300, 80});
  ClickOnly& button = item.gameObject().AddComponent<ClickOnly>();

  // Four moves of 10 pixels: the first starts the list's drag, and at that moment the item gets
  // its up and loses its click.
  DragAndRelease({270, 480}, {270, 520}, 4);
  EXPECT_EQ(button.events, (Strings{"down", "up"}));  // released when the list took the drag
  EXPECT_EQ(scroll.events, (Strings{"begin", "drag", "end"}));
  // All 40 pixels are counted, including the 10 that started the drag.
  ExpectVecNear(scroll.travelled, {0, 40});

  button.events.clear();
  // The cancelled click belongs to that one gesture; a fresh tap on the item clicks again.
  Tap({270, 480});
  EXPECT_EQ(button.events, (Strings{"down", "up", "click"}));
}

TEST_F(UiEventSystem, EachFingerIsTrackedOnItsOwn) {
  Image& left = MakeImage("Left", *root_, {-300, 0}, {300, 300});
  Image& right = MakeImage("Right", *root_, {300, 0}, {300, 300});
  PointerRecorder& onLeft = left.gameObject().AddComponent<PointerRecorder>();
  PointerRecorder& onRight = right.gameObject().AddComponent<PointerRecorder>();
  // Offsets of 300 units become 150 pixels, so the centres are (120, 480) and (420, 480).
  const Vector2 l = ui::ScreenCenter(RectOf(left));
  const Vector2 r = ui::ScreenCenter(RectOf(right));

  ui::Press(engine(), l, 1);
  ui::Press(engine(), r, 2);
  StepFrames(1);
  EXPECT_TRUE(events().IsPointerPressed(1));
  EXPECT_TRUE(events().IsPointerPressed(2));
  ui::Release(engine(), l, 1);  // finger 1 taps the left one
  ui::Release(engine(), l, 2);  // finger 2 slides over to the left one before lifting
  StepFrames(1);
  EXPECT_EQ(onLeft.Presses(), (Strings{"down", "up", "click"}));
  // Finger 2 lifts 300 pixels from where it pressed. The release position alone carries it past
  // the threshold, so begin and drag come first, and the object it pressed gets the up.
  EXPECT_EQ(onRight.Presses(), (Strings{"down", "begin", "drag", "up", "end"}));  // no click
  // The events stay with the finger that pressed, whatever finger 1 did in the same frame.
  EXPECT_EQ(onRight.pointerIds.back(), 2);
  EXPECT_EQ(events().pointer(1), nullptr);  // lifted fingers are forgotten
  EXPECT_FALSE(events().IsPointerPressed(2));
}

TEST_F(UiEventSystem, HoverEnterAndExitFollowTheMouse) {
  Image& card = MakeImage("Card", *root_, {0, 0}, {300, 300});
  PointerRecorder& recorder = card.gameObject().AddComponent<PointerRecorder>();
  ui::MoveTo(engine(), {270, 480});
  // All three moves are handled in order within one frame. This one stays on the card, so it adds
  // no second enter.
  ui::MoveTo(engine(), {280, 490});
  ui::MoveTo(engine(), {10, 10});
  StepFrames(1);
  EXPECT_EQ(recorder.events, (Strings{"enter", "exit"}));

  // A finger leaves when it is lifted; the mouse stays over what it released on.
  recorder.events.clear();
  Tap({270, 480}, 3);
  EXPECT_EQ(recorder.events, (Strings{"enter", "down", "up", "click", "exit"}));
  recorder.events.clear();
  // The mouse was last at (10, 10), so tapping enters the card again, but no exit follows.
  Tap({270, 480}, 0);
  EXPECT_EQ(recorder.events, (Strings{"enter", "down", "up", "click"}));
}

TEST_F(UiEventSystem, LostAndCancelledPressesEndWithoutAClick) {
  Image& card = MakeImage("Card", *root_, {0, 0}, {300, 300});
  PointerRecorder& recorder = card.gameObject().AddComponent<PointerRecorder>();
  const Vector2 c(270, 480);

  DragAndHold(c, c + Vector2(30, 0), 2);
  // The pointer is still over the card, where a release would have clicked. A cancel closes the
  // press and the drag but withholds the click.
  events().PointerCancel(0);
  StepFrames(1);
  EXPECT_EQ(recorder.Presses(), (Strings{"down", "begin", "drag", "drag", "up", "end"}));

  // A second press without a release in between ends the first one first.
  recorder.events.clear();
  ui::Press(engine(), c);
  ui::Press(engine(), c);
  ui::Release(engine(), c);
  StepFrames(1);
  // The first press is closed by an up without a click, and the later release completes the second
  // press alone.
  EXPECT_EQ(recorder.Presses(), (Strings{"down", "up", "down", "up", "click"}));
}

TEST_F(UiEventSystem, HandlersThatHideOrDestroyTheirObjectMidGesture) {
  Image& trap = MakeImage("Trap", *root_, {0, 0}, {300, 300});
  HideOnDown& hide = trap.gameObject().AddComponent<HideOnDown>();
  Tap({270, 480});
  EXPECT_FALSE(trap.gameObject().activeSelf());
  // The press is delivered before the object goes inactive; the release finds it off and is not
  // passed on.
  EXPECT_EQ(hide.ups, 0);  // inactive objects get nothing more

  Image& card = MakeImage("Card", *root_, {0, 0}, {300, 300});
  PointerRecorder& recorder = card.gameObject().AddComponent<PointerRecorder>();
  ui::Press(engine(), {270, 480});
  StepFrames(1);
  EXPECT_EQ(recorder.Presses(), (Strings{"down"}));
  Destroy(&card.gameObject());
  StepFrames(1);  // gone at the end of this frame
  // The pressed object no longer exists, so nobody receives this release, yet the pointer must
  // still end up as not pressed.
  ui::Release(engine(), {270, 480});
  StepFrames(1);
  EXPECT_FALSE(events().IsPointerPressed(0));
  EXPECT_EQ(TopHit({270, 480}), nullptr);
}
