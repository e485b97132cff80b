// The job sink the ZIP reader reports through, over the layer's progress
// callback: each block read is told to the callback, and its answer "stop"
// is the cancel the reader asks for. A layer without a callback reads on.
#pragma once

#include "ZipArchiveCallback.h"
#include "job/JobSink.h"

namespace jobs {

class CallbackSink final : public job::NullJobSink {
 public:
  explicit CallbackSink(CZipActionCallback* callback) : m_callback(callback) {}
  void SetCallback(CZipActionCallback* callback) { m_callback = callback; }

  void AddDoneBytes(std::int64_t bytes) override {
    if (m_callback && !m_callback->Callback(static_cast<std::uint64_t>(bytes))) m_stopped = true;
  }
  bool CancelRequested() const override { return m_stopped; }

 private:
  CZipActionCallback* m_callback;
  bool m_stopped = false;
};

}  // namespace jobs
