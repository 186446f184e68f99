#pragma once
// A wave device that records every call and lets the test decide when blocks are done.
// It checks the rule that matters for memory safety: a block may only be unprepared once the
// device has returned it (done or reset).
#include <algorithm>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "audio/WaveDevice.h"

class TFakeWaveDevice final : public IWaveDevice {
 public:
  bool OpenSucceeds = true;
  bool CloseSucceeds = true;
  int32_t NextHandle = 0x51;
  std::string FailureReason = "no device here";

  std::vector<std::string> Calls;  // "Open", "Prepare 3", "Write 3", "Unprepare 3", "Reset", "Close"
  std::vector<int32_t> OpenedIds;
  std::vector<TWaveFormat> OpenedFormats;
  std::vector<TBlockId> Written;                         // in the order written
  std::map<TBlockId, std::span<const uint8_t>> Bytes;    // what each write handed over
  std::vector<std::string> Violations;

  TWaveOpenResult Open(int32_t deviceId, const TWaveFormat& format, TWaveNotify notify) override {
    Calls.push_back("Open");
    OpenedIds.push_back(deviceId);
    OpenedFormats.push_back(format);
    if (!OpenSucceeds) return {false, 0, FailureReason};
    open_ = true;
    notify_ = std::move(notify);
    notify_({MM_WOM_OPEN, 0});
    return {true, NextHandle, {}};
  }
  bool Prepare(TBlockId block) override {
    Calls.push_back("Prepare " + std::to_string(block));
    return open_;
  }
  bool Write(TBlockId block, std::span<const uint8_t> bytes) override {
    Calls.push_back("Write " + std::to_string(block));
    if (!open_) return false;
    Written.push_back(block);
    Bytes[block] = bytes;
    pending_.push_back(block);
    return true;
  }
  bool Unprepare(TBlockId block) override {
    Calls.push_back("Unprepare " + std::to_string(block));
    if (IsPending(block)) Violations.push_back("unprepared block " + std::to_string(block) + " still playing");
    return open_;
  }
  bool Reset() override {
    Calls.push_back("Reset");
    if (!open_) return false;
    for (TBlockId block : pending_) notify_({MM_WOM_DONE, block});
    pending_.clear();
    return true;
  }
  bool Close() override {
    Calls.push_back("Close");
    if (!open_ || !CloseSucceeds) return false;
    open_ = false;
    if (!pending_.empty()) Violations.push_back("closed with blocks still playing");
    notify_({MM_WOM_CLOSE, 0});
    return true;
  }

  // The device finishes a block: it leaves the device and its done report is posted.
  void Finish(TBlockId block) {
    std::erase(pending_, block);
    notify_({MM_WOM_DONE, block});
  }
  // Any report, as if the device had sent it (a foreign or a stale one).
  void Report(const TWaveMessage& message) { notify_(message); }
  bool IsPending(TBlockId block) const { return std::ranges::find(pending_, block) != pending_.end(); }
  std::vector<uint8_t> BytesOf(TBlockId block) const {
    auto bytes = Bytes.at(block);
    return {bytes.begin(), bytes.end()};
  }

 private:
  bool open_ = false;
  TWaveNotify notify_;
  std::vector<TBlockId> pending_;
};
