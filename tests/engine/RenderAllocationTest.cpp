// A render allocates nothing: the global allocation functions of this test
// binary count their calls.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "EngineFakes.h"
#include "engine/Renderer.h"

// GCC takes a malloc-based replacement of operator new for a mismatch with
// the delete that frees it; the pair below does match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> Allocations{0};
}  // namespace

void* operator new(std::size_t size) {
  ++Allocations;
  if (void* p = std::malloc(size != 0 ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// Draws nothing and keeps nothing, so that it allocates nothing itself.
class CountingCanvas : public ICanvas {
 public:
  int Width() const override { return 518; }
  int Height() const override { return 98; }
  void Clear() override {}
  void MoveTo(int, int) override {}
  void LineTo(int, int) override { ++Points; }
  int Points = 0;
};

TEST(RenderAllocation, ARenderAllocatesNothing) {
  for (uint8_t kind : {0, 1, 2, 3, 4, 5}) {
    StartedEngine s;
    s.Window.SetShapeItem(TShapeGroup::OscRGroup, 2);
    s.Window.SetShapeItem(TShapeGroup::LFORGroup, 1);
    s.Engine.Instrument.FilterKind = kind;
    s.Engine.Instrument.FilterSync = 1;
    AllocateSampleBuffer(s.Engine, 220501);  // long enough for the progress dialog
    CountingCanvas canvas;
    RecordingProgress progress;
    const long before = Allocations;
    RenderSample(s.Engine, canvas, progress);
    EXPECT_EQ(Allocations - before, 0) << "filter " << int{kind};
    EXPECT_EQ(progress.SizeText, "430");
    EXPECT_GT(canvas.Points, 500);
  }
}

TEST(RenderAllocation, TheCounterSeesAllocations) {
  const long before = Allocations;
  auto* p = new std::vector<int>(1000);
  delete p;
  EXPECT_GE(Allocations - before, 2);
}

}  // namespace
