/*
 * Tests TEnhWaveOut against a fake wave device and a UI event queue: how the set properties become
 * the opened format and device identifier, how Play copies bytes into blocks the device prepares
 * and writes, and how done reports, delivered only when the queue is processed, unlink those
 * blocks. Stop, Close, a second Open and the destructor are checked for the order of device calls
 * and for freed blocks, counted through a replaced global array new and delete. TearDown fails any
 * test after which the fake recorded a violation.
 */
#include "audio/EnhWave.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "FakeWaveDevice.h"

// The component's blocks are arrays: this binary counts the arrays allocated and not yet
// freed, so a test sees blocks being freed.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Arrays allocated through new[] and not yet released through delete[]; tests compare it before
// and after.
std::atomic<long> LiveArrays{0};
}  // namespace

// Replaces the global array new for the whole test binary: a zero-size request asks malloc for one
// byte, so malloc's null for zero bytes never occurs, and only a successful allocation is counted.
void* operator new[](std::size_t size) {
  if (void* p = std::malloc(size != 0 ? size : 1)) {
    ++LiveArrays;
    return p;
  }
  throw std::bad_alloc();
}
// Deleting null changes no count, as deleting null does nothing.
void operator delete[](void* p) noexcept {
  if (p == nullptr) return;
  --LiveArrays;
  std::free(p);
}
// The sized form forwards to the plain one, so the count drops whichever form is used.
void operator delete[](void* p, std::size_t) noexcept { operator delete[](p); }

namespace {

using Calls = std::vector<std::string>;
using Blocks = std::vector<TBlockId>;

// Formats a call as the fake records it, the operation name, a space and the block identity.
std::string Call(const char* op, TBlockId block) { return std::string(op) + " " + std::to_string(block); }

// Each test gets a fresh queue, fake device and component; the component is declared after the two
// it refers to, so it is built after them and destroyed before them.
class EnhWaveOutTest : public ::testing::Test {
 protected:
  TUIEventQueue queue;
  TFakeWaveDevice device;
  // Held by unique_ptr so a test can destroy or replace the component partway through.
  std::unique_ptr<TEnhWaveOut> wave = std::make_unique<TEnhWaveOut>(device, queue);
  std::vector<std::string> events;  // the component's events, in the order they ran

  // Sets the three events to record their names and to check that the sender is the fixture's
  // component.
  void TrackEvents() {
    auto track = [this](const char* name) {
      return [this, name](TEnhWaveOut& sender) {
        EXPECT_EQ(&sender, wave.get());
        events.push_back(name);
      };
    };
    wave->OnOpen = track("Open");
    wave->OnDone = track("Done");
    wave->OnClose = track("Close");
  }
  // Opens for the main window's format, delivers the open report and forgets the calls so far.
  void OpenForPreview() {
    wave->Setsamples(44100);
    wave->SetSampleBits(16);
    wave->Setchannels(1);
    wave->Open();
    queue.ProcessEvents();
    device.Calls.clear();
    events.clear();
  }
  // Plays the bytes and returns the identity of the block just queued, the last in QueuedBlocks;
  // the vector dies on return, so the component must have copied it.
  TBlockId Play(std::vector<uint8_t> bytes) {
    wave->Play(bytes.data(), static_cast<int32_t>(bytes.size()));
    return wave->QueuedBlocks().back();
  }
  // List initialisation runs the three Play calls left to right, so the blocks of two, four and
  // two bytes come back in play order.
  Blocks PlayThree() { return {Play({1, 2}), Play({3, 4, 5, 6}), Play({7, 8})}; }

  // Every test ends by checking that the fake device recorded no violations.
  void TearDown() override { EXPECT_EQ(device.Violations, std::vector<std::string>{}); }
};

// A new component: one channel, 8000 samples a second, 8 bits, the mapper device, handle 0 and no
// device calls; TEWDev is one byte wide.
TEST_F(EnhWaveOutTest, FreshComponentHasTheDefaultsAndTouchesNoDevice) {
  EXPECT_EQ(wave->channels(), 1);
  EXPECT_EQ(wave->samples(), 8000);
  EXPECT_EQ(wave->SampleBits(), 8);
  EXPECT_EQ(wave->device(), wvMapper);
  EXPECT_EQ(wave->DeviceID(), 0);
  EXPECT_FALSE(wave->Playing());
  EXPECT_FALSE(wave->Opened());
  EXPECT_TRUE(wave->QueuedBlocks().empty());
  EXPECT_EQ(device.Calls, Calls{});
  EXPECT_EQ(sizeof(TEWDev), 1u);
}

// Open with no setters: PCM, one channel, 8000 samples a second, 8 bits, so BlockAlign is 1 and
// AvgBytesPerSec 8000 times 1.
TEST_F(EnhWaveOutTest, OpenUsesTheDefaultsWhenNothingWasSet) {
  wave->Open();
  ASSERT_EQ(device.OpenedFormats.size(), 1u);
  const TWaveFormat& format = device.OpenedFormats[0];
  EXPECT_EQ(device.OpenedIds[0], WAVE_MAPPER);
  EXPECT_EQ(format.FormatTag, WAVE_FORMAT_PCM);
  EXPECT_EQ(format.Channels, 1);
  EXPECT_EQ(format.SamplesPerSec, 8000u);
  EXPECT_EQ(format.BitsPerSample, 8);
  EXPECT_EQ(format.BlockAlign, 1);
  EXPECT_EQ(format.AvgBytesPerSec, 8000u);
}

// Setters only store values; the device already open keeps the format it was opened with until the
// next Open.
TEST_F(EnhWaveOutTest, SettersStoreNewValuesAndTouchNoDevice) {
  OpenForPreview();
  wave->Setchannels(2);
  wave->Setsamples(22050);
  wave->SetSampleBits(8);
  wave->Setdevice(wvDevice3);
  wave->Setchannels(2);  // the same value again
  EXPECT_EQ(wave->channels(), 2);
  EXPECT_EQ(wave->samples(), 22050);
  EXPECT_EQ(wave->SampleBits(), 8);
  EXPECT_EQ(wave->device(), wvDevice3);
  EXPECT_EQ(device.Calls, Calls{});
  EXPECT_TRUE(wave->Opened());
  ASSERT_EQ(device.OpenedFormats.size(), 1u);
  EXPECT_EQ(device.OpenedFormats[0].Channels, 1);  // the open device keeps its format
  EXPECT_EQ(device.OpenedFormats[0].SamplesPerSec, 44100u);
}

// Each device ordinal maps to its device number and the mapper to WAVE_MAPPER; ordinals 11 and 255
// also give WAVE_MAPPER, and Open agrees with DeviceIdentifier.
TEST_F(EnhWaveOutTest, OpenAsksForTheDeviceIdentifierOfTheDeviceProperty) {
  struct Case { TEWDev device; int32_t id; };
  const Case cases[] = {{wvMapper, WAVE_MAPPER}, {wvDevice0, 0}, {wvDevice1, 1}, {wvDevice5, 5},
                        {wvDevice9, 9}, {static_cast<TEWDev>(11), WAVE_MAPPER},
                        {static_cast<TEWDev>(255), WAVE_MAPPER}};
  for (const Case& c : cases) {
    // A fresh fake and component per case, so each records exactly one open.
    TFakeWaveDevice fake;
    TEnhWaveOut component(fake, queue);
    component.Setdevice(c.device);
    component.Open();
    ASSERT_EQ(fake.OpenedIds.size(), 1u);
    EXPECT_EQ(fake.OpenedIds[0], c.id) << "ordinal " << int(c.device);
    EXPECT_EQ(DeviceIdentifier(c.device), c.id);
  }
  // Drains the open reports the loop left on the shared queue.
  queue.ProcessEvents();
}

// BlockAlign comes from channels and bits with the remainder of the division by 8 dropped, and
// AvgBytesPerSec is the rate times BlockAlign: two channels of 16 bits give 4 bytes, and at 22050
// that is 88200 bytes a second.
TEST_F(EnhWaveOutTest, OpenDerivesBlockAlignAndByteRateFromTheProperties) {
  struct Case { int32_t channels, samples, bits; uint16_t align; uint32_t rate; uint16_t wireChannels, wireBits; };
  const Case cases[] = {
      {1, 44100, 16, 2, 88200, 1, 16},
      {2, 22050, 16, 4, 88200, 2, 16},
      {1, 22050, 12, 1, 22050, 1, 12},   // 12 / 8 with the remainder dropped
      {2, 11025, 8, 2, 22050, 2, 8},
      {65538, 8000, 16, 4, 32000, 2, 16}, // channels kept to 16 bits
      {1, 8000, 65544, 1, 8000, 1, 8},    // bits kept to 16 bits
  };
  // 65538 channels wrap to 2 and 65544 bits to 8 on the way into the 16-bit fields.
  for (const Case& c : cases) {
    TFakeWaveDevice fake;
    TEnhWaveOut component(fake, queue);
    component.Setchannels(c.channels);
    component.Setsamples(c.samples);
    component.SetSampleBits(c.bits);
    component.Open();
    ASSERT_EQ(fake.OpenedFormats.size(), 1u);
    const TWaveFormat& format = fake.OpenedFormats[0];
    EXPECT_EQ(format.FormatTag, WAVE_FORMAT_PCM);
    EXPECT_EQ(format.Channels, c.wireChannels);
    EXPECT_EQ(format.BitsPerSample, c.wireBits);
    EXPECT_EQ(format.SamplesPerSec, static_cast<uint32_t>(c.samples));
    EXPECT_EQ(format.BlockAlign, c.align) << c.channels << " channels, " << c.bits << " bits";
    EXPECT_EQ(format.AvgBytesPerSec, c.rate);
  }
  queue.ProcessEvents();
}

// The handle the fake hands out becomes DeviceID.
TEST_F(EnhWaveOutTest, SuccessfulOpenStoresTheHandleAndReportsOnTheQueue) {
  TrackEvents();
  device.NextHandle = 1234;
  wave->Open();
  EXPECT_TRUE(wave->Opened());
  EXPECT_EQ(wave->DeviceID(), 1234);
  EXPECT_EQ(events, Calls{});  // reports arrive through the queue, never inside the call
  queue.ProcessEvents();
  EXPECT_EQ(events, Calls{"Open"});
}

// A refused open leaves DeviceID at 0 and raises no Open event, keeps the reason after "Sound
// output unavailable: " for OpenFailure, and writes exactly one line holding the reason to stderr.
TEST_F(EnhWaveOutTest, FailedOpenLeavesTheComponentClosedAndWritesOneLine) {
  TrackEvents();
  device.OpenSucceeds = false;
  device.FailureReason = "Audio target 'x' not available";
  testing::internal::CaptureStderr();
  wave->Open();
  const std::string written = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(wave->Opened());
  EXPECT_EQ(wave->DeviceID(), 0);
  EXPECT_EQ(wave->OpenFailure(), "Sound output unavailable: Audio target 'x' not available");
  EXPECT_NE(written.find("Audio target 'x' not available"), std::string::npos);
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 1);
  EXPECT_EQ(written.back(), '\n');
  queue.ProcessEvents();
  EXPECT_EQ(events, Calls{});

  // The reason loses its own full stop and line end; a successful Open forgets it.
  device.FailureReason = "ALSA: Couldn't open audio device: No such file or directory.\n";
  testing::internal::CaptureStderr();
  wave->Open();
  // Captured only to keep the line out of the test output.
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(wave->OpenFailure(), "Sound output unavailable: ALSA: Couldn't open audio device: No such file or directory");
  device.OpenSucceeds = true;
  wave->Open();
  EXPECT_EQ(wave->OpenFailure(), "");
  queue.ProcessEvents();
}

// Play copies the caller's bytes, so zeroing the buffer afterwards does not reach the device; the
// block is prepared and then written.
TEST_F(EnhWaveOutTest, PlayQueuesAPrivateCopyAndHandsItToTheDevice) {
  OpenForPreview();
  std::vector<uint8_t> buffer = {10, 20, 30, 40, 50};
  wave->Play(buffer.data(), 5);
  std::fill(buffer.begin(), buffer.end(), 0);  // the caller reuses its buffer at once
  ASSERT_EQ(wave->QueuedBlocks().size(), 1u);
  const TBlockId block = wave->QueuedBlocks()[0];
  // Identities start above 0; 0 is the null block in done reports.
  EXPECT_NE(block, 0u);
  EXPECT_EQ(device.Calls, (Calls{Call("Prepare", block), Call("Write", block)}));
  EXPECT_EQ(device.BytesOf(block), (std::vector<uint8_t>{10, 20, 30, 40, 50}));
  // The device holds the component's copy, not the caller's buffer.
  EXPECT_NE(device.Bytes.at(block).data(), buffer.data());
  EXPECT_TRUE(wave->Playing());
}

// A zero or negative length still queues a block, with no bytes; finishing both leaves nothing
// playing.
TEST_F(EnhWaveOutTest, EmptyAndNegativeLengthsQueueAnEmptyBlock) {
  OpenForPreview();
  const uint8_t byte = 7;
  wave->Play(&byte, 0);
  wave->Play(&byte, -5);
  const Blocks blocks = wave->QueuedBlocks();
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(device.Bytes.at(blocks[0]).size(), 0u);
  EXPECT_EQ(device.Bytes.at(blocks[1]).size(), 0u);
  device.Finish(blocks[0]);
  device.Finish(blocks[1]);
  queue.ProcessEvents();
  EXPECT_FALSE(wave->Playing());
}

// Identities grow in play order and the device writes the blocks in that order; each done report
// removes its block and calls OnDone, but only when the queue is processed.
TEST_F(EnhWaveOutTest, ThreeBlocksPlayInOrderAndLeaveAsTheyAreDone) {
  OpenForPreview();
  TrackEvents();
  const Blocks blocks = PlayThree();
  EXPECT_LT(blocks[0], blocks[1]);
  EXPECT_LT(blocks[1], blocks[2]);
  EXPECT_EQ(device.Written, blocks);
  EXPECT_EQ(wave->QueuedBlocks(), blocks);

  device.Finish(blocks[0]);
  EXPECT_EQ(wave->QueuedBlocks(), blocks);  // nothing happens before the queue runs
  queue.ProcessEvents();
  EXPECT_EQ(wave->QueuedBlocks(), (Blocks{blocks[1], blocks[2]}));
  EXPECT_TRUE(wave->Playing());
  EXPECT_EQ(device.BytesOf(blocks[1]), (std::vector<uint8_t>{3, 4, 5, 6}));

  device.Finish(blocks[1]);
  device.Finish(blocks[2]);
  queue.ProcessEvents();
  EXPECT_TRUE(wave->QueuedBlocks().empty());
  EXPECT_FALSE(wave->Playing());
  EXPECT_EQ(events, (Calls{"Done", "Done", "Done"}));
  // Each block is prepared and written as it is played, and unprepared only when its done report
  // is handled.
  EXPECT_EQ(device.Calls, (Calls{Call("Prepare", blocks[0]), Call("Write", blocks[0]), Call("Prepare", blocks[1]),
                                 Call("Write", blocks[1]), Call("Prepare", blocks[2]), Call("Write", blocks[2]),
                                 Call("Unprepare", blocks[0]), Call("Unprepare", blocks[1]),
                                 Call("Unprepare", blocks[2])}));
}

// Done reports may come out of order: removing the middle block keeps the others queued with their
// bytes intact.
TEST_F(EnhWaveOutTest, DoneForTheMiddleBlockUnlinksItFromTheMiddle) {
  OpenForPreview();
  const Blocks blocks = PlayThree();
  device.Finish(blocks[1]);
  queue.ProcessEvents();
  EXPECT_EQ(wave->QueuedBlocks(), (Blocks{blocks[0], blocks[2]}));
  EXPECT_TRUE(wave->Playing());
  EXPECT_EQ(device.BytesOf(blocks[0]), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(device.BytesOf(blocks[2]), (std::vector<uint8_t>{7, 8}));
  device.Finish(blocks[2]);
  device.Finish(blocks[0]);
  queue.ProcessEvents();
  EXPECT_FALSE(wave->Playing());
}

// A report naming block 0 or an identity not queued unprepares nothing and leaves the queue as it
// is, yet OnDone runs for each.
TEST_F(EnhWaveOutTest, NullAndForeignDoneReportsReleaseNothingButStillCallOnDone) {
  OpenForPreview();
  TrackEvents();
  device.Report({MM_WOM_DONE, 0});        // null, on an empty queue
  device.Report({MM_WOM_DONE, 999999});   // foreign, on an empty queue
  queue.ProcessEvents();
  EXPECT_FALSE(wave->Playing());
  EXPECT_EQ(events, (Calls{"Done", "Done"}));

  const Blocks blocks = PlayThree();
  events.clear();
  device.Calls.clear();
  device.Report({MM_WOM_DONE, 0});
  // Past the last identity played, so not queued.
  device.Report({MM_WOM_DONE, blocks[2] + 1000});
  queue.ProcessEvents();
  EXPECT_EQ(wave->QueuedBlocks(), blocks);
  EXPECT_TRUE(wave->Playing());
  EXPECT_EQ(events, (Calls{"Done", "Done"}));
  EXPECT_EQ(device.Calls, Calls{});  // nothing unprepared
}

// WndProc ignores any message but MM_WOM_DONE, even one naming a queued block.
TEST_F(EnhWaveOutTest, OtherMessagesAreIgnored) {
  OpenForPreview();
  TrackEvents();
  const Blocks blocks = PlayThree();
  wave->WndProc({MM_WOM_DONE + 1, blocks[0]});
  wave->WndProc({0, blocks[0]});
  EXPECT_EQ(wave->QueuedBlocks(), blocks);
  EXPECT_EQ(events, Calls{});
  device.Reset();
  queue.ProcessEvents();
}

// With no handlers set, reports are still queued and processed; ProcessEvents returns how many
// ran: the open, three done and the close.
TEST_F(EnhWaveOutTest, EventsThatAreUnsetAreNotCalled) {
  wave->Open();
  const Blocks blocks = PlayThree();
  for (TBlockId block : blocks) device.Finish(block);
  wave->Close();
  EXPECT_EQ(queue.ProcessEvents(), 5u);  // open, three done, close: none of them has a handler
  EXPECT_FALSE(wave->Playing());
}

// Close with queued blocks resets the device, unprepares each block in play order and then closes,
// all within the call; the queue then holds three done reports and the close report.
TEST_F(EnhWaveOutTest, CloseWithQueuedBlocksResetsFreesAndCloses) {
  OpenForPreview();
  TrackEvents();
  const Blocks blocks = PlayThree();
  device.Calls.clear();
  wave->Close();
  EXPECT_EQ(device.Calls, (Calls{"Reset", Call("Unprepare", blocks[0]), Call("Unprepare", blocks[1]),
                                 Call("Unprepare", blocks[2]), "Close"}));
  EXPECT_FALSE(wave->Playing());
  EXPECT_FALSE(wave->Opened());
  EXPECT_TRUE(wave->QueuedBlocks().empty());
  // The reset's late reports find nothing to release; each still calls OnDone.
  queue.ProcessEvents();
  EXPECT_EQ(events, (Calls{"Done", "Done", "Done", "Close"}));
  EXPECT_FALSE(wave->Playing());
}

// Stop does what Close does short of closing: the device stays open and takes new blocks, and the
// three copies are freed within the call, not when the late reports arrive.
TEST_F(EnhWaveOutTest, StopResetsDropsAndFreesEveryBlockAndKeepsTheDeviceOpen) {
  OpenForPreview();
  TrackEvents();
  const long arraysBefore = LiveArrays;
  const Blocks blocks = PlayThree();
  // One new array for each block's copy.
  EXPECT_EQ(LiveArrays, arraysBefore + 3);
  device.Calls.clear();
  wave->Stop();
  EXPECT_EQ(device.Calls, (Calls{"Reset", Call("Unprepare", blocks[0]), Call("Unprepare", blocks[1]),
                                 Call("Unprepare", blocks[2])}));
  EXPECT_EQ(LiveArrays, arraysBefore);  // every copy freed
  EXPECT_FALSE(wave->Playing());
  EXPECT_TRUE(wave->Opened());
  EXPECT_TRUE(wave->QueuedBlocks().empty());
  for (TBlockId block : blocks) EXPECT_FALSE(device.IsPending(block));
  // The reset's late reports release nothing; each still calls OnDone.
  queue.ProcessEvents();
  EXPECT_EQ(events, (Calls{"Done", "Done", "Done"}));

  // The device stayed open: the next block plays and leaves as usual.
  const TBlockId next = Play({9, 9});
  EXPECT_TRUE(wave->Playing());
  device.Finish(next);
  queue.ProcessEvents();
  EXPECT_FALSE(wave->Playing());
  // The block played after the stop was freed by its done report too.
  EXPECT_EQ(LiveArrays, arraysBefore);
}

// An empty queue means no Reset at all.
TEST_F(EnhWaveOutTest, StopWithNothingQueuedLeavesTheDeviceAlone) {
  OpenForPreview();
  wave->Stop();
  EXPECT_EQ(device.Calls, Calls{});
  EXPECT_TRUE(wave->Opened());
  EXPECT_FALSE(wave->Playing());
}

// After a refused open the device is still reset, but nothing is unprepared; the copies are freed
// all the same.
TEST_F(EnhWaveOutTest, StopWithoutADeviceFreesTheBlocksItNeverTook) {
  device.OpenSucceeds = false;
  testing::internal::CaptureStderr();
  wave->Open();
  testing::internal::GetCapturedStderr();
  const long arraysBefore = LiveArrays;
  PlayThree();
  device.Calls.clear();
  wave->Stop();
  EXPECT_EQ(device.Calls, Calls{"Reset"});
  EXPECT_TRUE(wave->QueuedBlocks().empty());
  EXPECT_EQ(LiveArrays, arraysBefore);
  EXPECT_FALSE(wave->Playing());
}

// Closing with nothing queued skips Reset; the close report still reaches OnClose through the
// queue.
TEST_F(EnhWaveOutTest, CloseOnAnIdleDeviceClosesWithoutReset) {
  OpenForPreview();
  TrackEvents();
  wave->Close();
  EXPECT_EQ(device.Calls, Calls{"Close"});
  EXPECT_FALSE(wave->Opened());
  queue.ProcessEvents();
  EXPECT_EQ(events, Calls{"Close"});
}

// Close on a component never opened makes no device call.
TEST_F(EnhWaveOutTest, CloseOnANeverOpenedComponent) {
  wave->Close();
  EXPECT_EQ(device.Calls, Calls{});

  // Blocks played without a device stay queued (the device refused them) until Close frees them.
  device.OpenSucceeds = false;
  testing::internal::CaptureStderr();
  wave->Open();
  testing::internal::GetCapturedStderr();
  const Blocks blocks = PlayThree();
  EXPECT_TRUE(wave->Playing());
  EXPECT_EQ(wave->QueuedBlocks(), blocks);
  device.Calls.clear();
  wave->Close();
  // Close resets but sends no close to the device and queues no report, as no device was opened.
  EXPECT_EQ(device.Calls, Calls{"Reset"});
  EXPECT_FALSE(wave->Playing());
  EXPECT_TRUE(wave->QueuedBlocks().empty());
  EXPECT_EQ(queue.ProcessEvents(), 0u);
}

// When the device refuses to close, Opened stays true, so a later Close tries again.
TEST_F(EnhWaveOutTest, FailedDeviceCloseKeepsTheComponentOpen) {
  OpenForPreview();
  device.CloseSucceeds = false;
  wave->Close();
  EXPECT_TRUE(wave->Opened());
  device.CloseSucceeds = true;
  device.Calls.clear();
  wave->Close();
  EXPECT_EQ(device.Calls, Calls{"Close"});
  EXPECT_FALSE(wave->Opened());
  queue.ProcessEvents();
}

// Destroying the component resets, unprepares and closes as Close does, and the four reports left
// on the queue are processed without reaching the handlers.
TEST_F(EnhWaveOutTest, DestructorStopsFreesClosesAndDropsLateReports) {
  OpenForPreview();
  bool eventRan = false;
  wave->OnDone = [&](TEnhWaveOut&) { eventRan = true; };
  wave->OnClose = [&](TEnhWaveOut&) { eventRan = true; };
  const Blocks blocks = PlayThree();
  device.Calls.clear();
  wave.reset();
  EXPECT_EQ(device.Calls, (Calls{"Reset", Call("Unprepare", blocks[0]), Call("Unprepare", blocks[1]),
                                 Call("Unprepare", blocks[2]), "Close"}));
  EXPECT_EQ(queue.ProcessEvents(), 4u);  // three done reports and the close report, all dropped
  EXPECT_FALSE(eventRan);
}

// A second Open first does what Close does, then opens with the properties set since: two channels
// of 16 bits give BlockAlign 4, and wvDevice2 opens device 2.
TEST_F(EnhWaveOutTest, SecondOpenClosesFirstAndReopensWithTheCurrentProperties) {
  OpenForPreview();
  TrackEvents();
  const Blocks blocks = PlayThree();
  device.Calls.clear();
  wave->Setchannels(2);
  wave->Setdevice(wvDevice2);
  device.NextHandle = 77;
  wave->Open();
  EXPECT_EQ(device.Calls, (Calls{"Reset", Call("Unprepare", blocks[0]), Call("Unprepare", blocks[1]),
                                 Call("Unprepare", blocks[2]), "Close", "Open"}));
  EXPECT_TRUE(wave->Opened());
  EXPECT_FALSE(wave->Playing());
  EXPECT_EQ(wave->DeviceID(), 77);
  ASSERT_EQ(device.OpenedFormats.size(), 2u);
  EXPECT_EQ(device.OpenedFormats[1].Channels, 2);
  EXPECT_EQ(device.OpenedFormats[1].BlockAlign, 4);
  EXPECT_EQ(device.OpenedIds[1], 2);
  queue.ProcessEvents();
  // The old blocks' done reports and the close report come before the new open report.
  EXPECT_EQ(events, (Calls{"Done", "Done", "Done", "Close", "Open"}));
}

// Identities are not reused after Close and Open, so a late report for an old block cannot release
// the new one.
TEST_F(EnhWaveOutTest, LateDoneReportAfterCloseAndReopenNeverMatchesANewBlock) {
  OpenForPreview();
  const TBlockId old = Play({1, 2, 3});
  wave->Close();  // the reset's report for the old block is still on its way
  wave->Open();
  const TBlockId fresh = Play({4, 5, 6});
  EXPECT_NE(fresh, old);
  queue.ProcessEvents();
  device.Report({MM_WOM_DONE, old});  // once more, later still
  queue.ProcessEvents();
  EXPECT_EQ(wave->QueuedBlocks(), Blocks{fresh});
  EXPECT_TRUE(wave->Playing());
  EXPECT_EQ(device.BytesOf(fresh), (std::vector<uint8_t>{4, 5, 6}));
}

// Identities keep growing even across a destroyed and recreated component.
TEST_F(EnhWaveOutTest, BlockIdentitiesAreNotReusedAcrossComponents) {
  OpenForPreview();
  const TBlockId first = Play({1});
  wave.reset();
  wave = std::make_unique<TEnhWaveOut>(device, queue);
  OpenForPreview();
  EXPECT_GT(Play({1}), first);
  queue.ProcessEvents();
}

}  // namespace
