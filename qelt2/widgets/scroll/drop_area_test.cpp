#include "qelt2/widgets/scroll/drop_area.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qelt2/widgets/containers/row_column.h"
#include "qelt2/widgets/scroll/draggable.h"
#include "qelt2/widgets/scroll/testing/block.h"
#include "qelt2/widgets/testing/widget_harness.h"

namespace qelt2::widgets::scroll {
namespace {

using testing::Block;
using widget::DragData;
using widget::InputEvent;
using widgets::testing::WidgetHarness;

const DragData kDevice{"device", "17", 5, "Meter 17"};
const DragData kFile{"file", "a.csv", 5, std::nullopt};

// A drop zone 400 x 80 at the top that logs enter, leave and drops.
struct Fixture {
  explicit Fixture(std::vector<std::string> types, bool with_callbacks = true) {
    const auto logged = [this](const char* what) {
      return with_callbacks_ ? Callback<>([this, what] { log.push_back(what); }) : Callback<>();
    };
    with_callbacks_ = with_callbacks;
    DropArea area = DropArea()
                        .with_accepted_types(std::move(types))
                        .with_hint("Drop here")
                        .with_on_drag_enter(logged("enter"))
                        .with_on_drag_leave(logged("leave"))
                        .with_on_drop(with_callbacks ? Callback<const DropEvent&>([this](const DropEvent& e) {
                          drops.push_back(e);
                        })
                                                : Callback<const DropEvent&>());
    h.mount(containers::Column().child(std::move(area)));
    h.frame();
  }
  DropAreaElement& area() { return h.element<DropAreaElement>(DropAreaElement::TYPE_NAME); }
  bool send(InputEvent event) { return h.tree.send_to_drop_targets(event); }

  bool with_callbacks_ = true;
  std::vector<std::string> log;
  std::vector<DropEvent> drops;
  WidgetHarness h;
};

TEST(DropArea, OtherDragTypesAreIgnoredSoTheyCanReachOtherTargets) {
  Fixture f({"device"});
  EXPECT_FALSE(f.send({InputEvent::DragEnter{{10, 10}, kFile}}));
  EXPECT_FALSE(f.send({InputEvent::DragMove{{10, 10}, kFile}}));
  EXPECT_FALSE(f.send({InputEvent::Drop{{10, 10}, kFile}}));
  EXPECT_FALSE(f.area().drag_over());
  EXPECT_TRUE(f.log.empty());
  EXPECT_TRUE(f.drops.empty());
}

TEST(DropArea, EnterAndLeaveFollowTheDragInAndOutOnce) {
  Fixture f({});
  EXPECT_TRUE(f.send({InputEvent::DragMove{{10, 10}, kFile}}));
  EXPECT_TRUE(f.send({InputEvent::DragMove{{20, 10}, kFile}}));
  EXPECT_FALSE(f.send({InputEvent::DragMove{{20, 200}, kFile}}));
  EXPECT_FALSE(f.send({InputEvent::DragMove{{20, 210}, kFile}}));
  EXPECT_TRUE(f.send({InputEvent::DragMove{{20, 10}, kFile}}));
  EXPECT_TRUE(f.send({InputEvent::DragLeave{}}));
  EXPECT_EQ(f.log, (std::vector<std::string>{"enter", "leave", "enter", "leave"}));
}

TEST(DropArea, ADropLeavesThenHandsOverTheDataWithTheLocalPosition) {
  Fixture f({"device"});
  EXPECT_TRUE(f.send({InputEvent::Drop{{0, 0}, kDevice}}));
  EXPECT_EQ(f.log, (std::vector<std::string>{"leave"}));
  ASSERT_EQ(f.drops.size(), 1u);
  EXPECT_EQ(f.drops[0], (DropEvent{"device", "17", "Meter 17", 5, {0, 0}, {0, 0}}));
  EXPECT_FALSE(f.send({InputEvent::Drop{{10, 90}, kDevice}}));  // below the zone
}

TEST(DropArea, WithoutCallbacksTheZoneListsTheLatestHundredPayloads) {
  Fixture f({}, false);
  EXPECT_EQ(f.area().bounds(), (Rect{0, 0, 400, 80}));
  f.h.frame();
  EXPECT_NE(f.h.dump().find("text \"Drop here\""), std::string::npos) << f.h.dump();
  for (int i = 0; i < 150; ++i) f.send({InputEvent::Drop{{10, 10}, {"file", std::to_string(i), 0, {}}}});
  ASSERT_EQ(f.area().dropped().size(), DropAreaElement::MAX_DROPPED);
  EXPECT_EQ(f.area().dropped().front(), "50");
  f.h.frame();
  EXPECT_NE(f.h.dump().find("text \"50\" 16,8 368x28"), std::string::npos);
}

TEST(DropArea, OnDropDataTakesTheDragWhenOnDropIsAbsent) {
  std::vector<DragData> got;
  WidgetHarness h;
  h.mount(containers::Column().child(
      DropArea(Block(100, 50)).with_on_drop_data(Callback<const DragData&>([&](const DragData& d) { got.push_back(d); }))));
  h.frame();
  EXPECT_EQ(h.element<DropAreaElement>(DropAreaElement::TYPE_NAME).bounds(), (Rect{0, 0, 100, 50}));
  EXPECT_TRUE(h.tree.send_to_drop_targets({InputEvent::Drop{{5, 5}, kFile}}));
  EXPECT_EQ(got, std::vector<DragData>{kFile});
  h.frame();
  EXPECT_EQ(h.dump(), "");  // a drop area with a child draws nothing of its own
}

// Press on the source, drag beyond its threshold, move over the target and release, as the
// window's event handler drives the tree.
TEST(DragAndDrop, APayloadTravelsFromADraggableToADropArea) {
  std::vector<DropEvent> drops;
  WidgetHarness h;
  h.mount(containers::Column()
              .child(Draggable("device", "17", Block(100, 40)).with_label("Meter 17"))
              .child(DropArea().with_accepted_types({"device"}).with_on_drop(
                  Callback<const DropEvent&>([&](const DropEvent& e) { drops.push_back(e); }))));
  h.frame();
  h.press(10, 10);
  h.move_to(30, 30);
  ASSERT_TRUE(h.tree.input().drag);
  const DragData data = h.tree.input().drag->data;
  h.tree.input().drag->current = {50, 70};
  h.tree.send_to_drop_targets({InputEvent::DragMove{{50, 70}, data}});
  EXPECT_TRUE(h.element<DropAreaElement>(DropAreaElement::TYPE_NAME).drag_over());
  h.tree.send_to_drop_targets({InputEvent::Drop{{50, 70}, data}});
  h.send({InputEvent::DragEnd{false}});
  h.tree.input().drag.reset();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].payload, "17");
  EXPECT_EQ(drops[0].source_id, *h.find(DraggableElement::TYPE_NAME));
  EXPECT_EQ(drops[0].local_position, (Point{50, 30}));
  EXPECT_FALSE(h.element<DraggableElement>(DraggableElement::TYPE_NAME).dragging());
}

}  // namespace
}  // namespace qelt2::widgets::scroll
